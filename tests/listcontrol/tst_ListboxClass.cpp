/*
 * Exercises a list control through its test subclass: row and cell tags and the wrapper objects
 * that hold them, range setters where -1 stands for a whole row or column, style and definition
 * records, and the events the list raises around the platform's. The helper fill gives every cell
 * the text "r,c", and cellsWhere turns a per-cell predicate into a row-major list of such texts,
 * so most checks compare against a literal list of cell names. Each test builds its own list, and
 * only the focus test shows it on screen through a fixture.
 */
#include "ListBesideField.h"
#include "TestList.h"

#include "core/Exceptions.h"
#include "platform/KeyboardState.h"
#include "support/ScopedKeyboardSource.h"

#include <QTest>

using namespace ListboxModule;

namespace {

// Adds nothing to RowInfo; the tag-factory test uses its type to tell a factory-made row wrapper
// from a plain one.
class OtherRowInfo : public RowInfo {};

// A list of rows x columns cells, each holding "r,c".
void fill(TestList &list, int rows, int columns)
{
    // The column count is set before any row is added, so each AddRow call below gets one text per
    // column.
    list.setColumnCount(columns);
    for (int r = 0; r < rows; ++r) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << QStringLiteral("%1,%2").arg(r).arg(c);
        // For 2 rows and 2 columns this adds the rows "0,0" "0,1" and "1,0" "1,1".
        list.AddRow(texts);
    }
}

// Which cells of the list answer true, as "r,c" texts.
template <class Test>
QStringList cellsWhere(int rows, int columns, Test test)
{
    QStringList cells;
    // Rows form the outer loop, so the result is row-major: column 2 of five rows gives "0,2"
    // through "4,2", in row order.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (test(r, c))
                cells << QStringLiteral("%1,%2").arg(r).arg(c);
    return cells;
}

} // namespace

class TestListboxClass : public QObject {
    Q_OBJECT
private slots:
    // --- Tags ---------------------------------------------------------------
    void rowTagLivesOnInsideTheWrapper()
    {
        TestList list;
        list.AddRow({QStringLiteral("a")});
        list.setRowTag(0, QStringLiteral("mine"));
        QCOMPARE(list.RowTag(0).value().toString(), QStringLiteral("mine"));
        // Asking for the wrapper after a plain tag was set keeps that tag readable through RowTag,
        // while RealRowTag now returns the wrapper, and asking again returns the same object.
        std::shared_ptr<RowInfo> info = list.GetAssignRowTagSubclass(0);
        QCOMPARE(list.RowTag(0).value().toString(), QStringLiteral("mine"));
        QCOMPARE(list.RealRowTag(0).as<RowInfo>(), info);
        QCOMPARE(list.GetAssignRowTagSubclass(0), info);
        // Once a wrapper exists, a plain tag is written into the wrapper's Tag instead of
        // replacing the wrapper.
        list.setRowTag(0, 7);
        QCOMPARE(info->Tag.value().toInt(), 7);
    }

    void rowInfoGivenAsValueBecomesTheWrapper()
    {
        TestList list;
        list.AddRow({QStringLiteral("a")});
        auto given = std::make_shared<RowInfo>();
        given->Tag = QStringLiteral("inside");
        // A RowInfo given as the tag is taken as the wrapper itself, so RowTag reads through to
        // the Tag inside it.
        list.setRowTag(0, given);
        QCOMPARE(list.RowTag(0).value().toString(), QStringLiteral("inside"));
        QCOMPARE(list.RealRowTag(0).as<RowInfo>(), given);
    }

    void cellTagWrapperReplacedOnlyByAWrapper()
    {
        TestList list;
        list.AddRow({QStringLiteral("a")});
        std::shared_ptr<ItemInfo> first = list.GetAssignCellTagSubclass(0, 0);
        // A plain value goes into the existing cell wrapper; only another ItemInfo replaces it,
        // and the new wrapper's empty Tag is why CellTag then reads nil.
        list.setCellTag(0, 0, QStringLiteral("plain"));
        QCOMPARE(first->Tag.value().toString(), QStringLiteral("plain"));
        auto second = std::make_shared<ItemInfo>();
        list.setCellTag(0, 0, second);
        QCOMPARE(list.RealCellTag(0, 0).as<ItemInfo>(), second);
        QVERIFY(list.CellTag(0, 0).isNil());
    }

    void realCellTagPastTheLastRowIsNil()
    {
        TestList list;
        list.AddRow({QStringLiteral("a")});
        list.setCellTag(0, 0, 5);
        QCOMPARE(list.RealCellTag(0, 0).value().toInt(), 5);
        // Rows 1 and 6 both lie past the single row, and both read nil rather than throwing.
        QVERIFY(list.RealCellTag(1, 0).isNil());
        QVERIFY(list.RealCellTag(6, 0).isNil());
    }

    void tagFactories()
    {
        TestList list;
        list.AddRow({QStringLiteral("a")});
        // No row can be -2, so finding 0 afterwards proves the factory was asked for row 0.
        int asked = -2;
        list.handlers.MakeRowTag = [&](int row) -> std::shared_ptr<RowInfo> {
            asked = row;
            return nullptr;
        };
        std::shared_ptr<RowInfo> plain = list.GetAssignRowTagSubclass(0);
        QCOMPARE(asked, 0);
        // A factory that returns null still leaves the row with a wrapper.
        QVERIFY(plain);
        list.handlers.MakeRowTag = [](int) { return std::make_shared<OtherRowInfo>(); };
        QVERIFY(std::dynamic_pointer_cast<OtherRowInfo>(list.NewRowTagSubclass()));
        // Without a cell factory set, NewCellTagSubclass still returns a wrapper.
        QVERIFY(list.NewCellTagSubclass());
    }

    void rowColour()
    {
        TestList list;
        list.AddRow({QStringLiteral("a")});
        list.setRowTag(0, QStringLiteral("user"));
        // A plain user tag with no colour set reads as black, and reading the colour creates no
        // wrapper.
        QCOMPARE(list.RowColor(0), QColor(0, 0, 0));
        QVERIFY(!list.RealRowTag(0).is<RowInfo>());
        list.setRowColor(0, QColor(1, 2, 3));
        QCOMPARE(list.RowColor(0), QColor(1, 2, 3));
        // Setting a colour wraps the row but keeps the user's tag readable.
        QCOMPARE(list.RowTag(0).value().toString(), QStringLiteral("user"));
    }

    // --- Range setters ---------------------------------------------------------
    void wholeAxesAndSingleCells()
    {
        TestList list;
        // Row and column -1 mean every cell; an empty list has none, and the call must still
        // succeed.
        list.setCellBold(-1, -1, true); // empty list: nothing to write
        fill(list, 5, 3);
        list.setCellBold(-1, -1, true);
        // All 5 x 3 = 15 cells are bold.
        QCOMPARE(cellsWhere(5, 3, [&](int r, int c) { return list.CellBold(r, c); }).size(), 15);
        list.setCellAlignment(-1, 2, 3);
        QCOMPARE(cellsWhere(5, 3, [&](int r, int c) { return list.CellAlignment(r, c) == 3; }),
                 QStringList({"0,2", "1,2", "2,2", "3,2", "4,2"}));
        list.setCellItalic(4, -1, true);
        QCOMPARE(cellsWhere(5, 3, [&](int r, int c) { return list.CellItalic(r, c); }),
                 QStringList({"4,0", "4,1", "4,2"}));
        list.setCellUnderline(1, 1, true);
        QCOMPARE(cellsWhere(5, 3, [&](int r, int c) { return list.CellUnderline(r, c); }), QStringList({"1,1"}));
    }

    void borderRectangles_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("cells");
        // A column count of -1 runs to the last column.
        QTest::newRow("rows 3-4, columns to the end") << 3 << 0 << 2 << -1 << QStringList({"3,0", "3,1", "3,2", "4,0", "4,1", "4,2"});
        // Column -1 covers every column, so the count 5 is ignored.
        QTest::newRow("every column, count ignored") << 3 << -1 << 2 << 5 << QStringList({"3,0", "3,1", "3,2", "4,0", "4,1", "4,2"});
        QTest::newRow("one row, three columns") << 2 << 0 << 1 << 3 << QStringList({"2,0", "2,1", "2,2"});
        // A zero row or column count writes nothing.
        QTest::newRow("zero rows") << 2 << 0 << 0 << 3 << QStringList();
        QTest::newRow("zero columns") << 2 << 0 << 1 << 0 << QStringList();
        // A negative row count runs to the last row: from row 4 of six, rows 4 and 5.
        QTest::newRow("rows to the end") << 4 << 1 << -3 << 1 << QStringList({"4,1", "5,1"});
        // Row -1 covers all six rows, so the count 9 is ignored.
        QTest::newRow("every row") << -1 << 2 << 9 << 1 << QStringList({"0,2", "1,2", "2,2", "3,2", "4,2", "5,2"});
    }
    void borderRectangles()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QStringList, cells);
        TestList list;
        fill(list, 6, 3);
        // Both border setters get the same rectangle, so the two checks expect the same cells.
        list.setCellBorderLeft(row, column, rows, columns, 4);
        list.setCellBorderTop(row, column, rows, columns, 3);
        QCOMPARE(cellsWhere(6, 3, [&](int r, int c) { return list.CellBorderLeft(r, c) == 4; }), cells);
        QCOMPARE(cellsWhere(6, 3, [&](int r, int c) { return list.CellBorderTop(r, c) == 3; }), cells);
    }

    void rectanglePastTheListReachesThePlatform()
    {
        TestList list;
        fill(list, 8, 1);
        // The rectangle asks for rows 5 through 14 of an eight-row list.
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, list.setCellBorderBottom(5, 0, 10, 1, 3));
        // The rows written before the failure keep their code.
        QCOMPARE(list.CellBorderBottom(7, 0), 3);
    }

    // --- Records -------------------------------------------------------------------
    void styleRecordRoundTrip()
    {
        TestList list;
        fill(list, 3, 2);
        CellStyle style;
        style.Alignment = 2;
        style.AlignmentOffset = -3;
        style.Bold = true;
        style.Underline = true;
        style.Borderleft = 4;
        style.BorderBottom = 5;
        style.Type = 3;
        // Row and column -1 apply the record to every cell of the 3 x 2 list.
        list.setCellStyle(-1, -1, style);
        const CellStyle read = list.CellStyle(2, 1);
        QCOMPARE(read.Alignment, 2);
        QCOMPARE(read.AlignmentOffset, -3);
        QVERIFY(read.Bold && !read.Italic && read.Underline);
        QCOMPARE(read.Borderleft, 4);
        QCOMPARE(read.BorderBottom, 5);
        // A border the record leaves unset reads 0.
        QCOMPARE(read.BorderTop, 0);
        QCOMPARE(read.Type, 3);
        QCOMPARE(list.Cell(2, 1), QStringLiteral("2,1")); // a style leaves the text
        QCOMPARE(cellsWhere(3, 2, [&](int r, int c) { return list.CellType(r, c) == 3 && list.CellBorderBottom(r, c) == 5; }),
                 QStringList({"0,0", "0,1", "1,0", "1,1", "2,0", "2,1"}));
        // Only -1 is the whole-axis marker, so row -2 is out of bounds.
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, list.setCellStyle(-2, 0, style));
    }

    void definitionsCarryTextTagAndState()
    {
        TestList list;
        fill(list, 2, 2);
        list.setCellTag(0, 0, QStringLiteral("t"));
        list.setCellState(0, 0, 1);
        list.setCellItalic(0, 0, true);
        // A definition carries the cell's text, tag and state along with its style.
        const CellDefinition d = list.CellDefinition(0, 0);
        QCOMPARE(d.Text, QStringLiteral("0,0"));
        QCOMPARE(d.Tag.value().toString(), QStringLiteral("t"));
        QCOMPARE(d.State, 1);
        // Column -1 writes the definition to both cells of row 1: text, italic and tag alike.
        list.setCellDefinition(1, -1, d);
        QCOMPARE(list.Cell(1, 1), QStringLiteral("0,0"));
        QVERIFY(list.CellItalic(1, 1));
        QCOMPARE(list.CellTag(1, 0).value().toString(), QStringLiteral("t"));

        // An empty definition clears the text and tag and resets the state to 0.
        list.setCellDefinition(0, 0, CellDefinition());
        QCOMPARE(list.Cell(0, 0), QString());
        QVERIFY(list.CellTag(0, 0).isNil());
        QCOMPARE(list.CellState(0, 0), 0);
    }

    // A definition reads and writes the check-box state just before the type.
    void definitionsTakeStateBeforeType()
    {
        // Each override logs its call before deferring to TestList; the log is mutable so the
        // const getters can write to it.
        struct OrderList : TestList {
            mutable QStringList log;
            int CellType(int row, int column) const override
            {
                log << QStringLiteral("type");
                return TestList::CellType(row, column);
            }
            void setCellType(int row, int column, int type) override
            {
                log << QStringLiteral("=type");
                TestList::setCellType(row, column, type);
            }
            int CellState(int row, int column) const override
            {
                log << QStringLiteral("state");
                return TestList::CellState(row, column);
            }
            void setCellState(int row, int column, int state) override
            {
                log << QStringLiteral("=state");
                TestList::setCellState(row, column, state);
            }
        } list;
        fill(list, 1, 1);
        list.setCellState(0, 0, 2);
        list.setCellType(0, 0, 2);
        list.log.clear();
        const CellDefinition d = list.CellDefinition(0, 0);
        // Reading a definition takes the state before the type.
        QCOMPARE(list.log, (QStringList{QStringLiteral("state"), QStringLiteral("type")}));
        QCOMPARE(d.State, 2);
        QCOMPARE(d.Type, 2);
        list.log.clear();
        list.setCellDefinition(0, 0, d);
        // Writing one sets the state before the type as well.
        QCOMPARE(list.log, (QStringList{QStringLiteral("=state"), QStringLiteral("=type")}));
        const CellDefinition full = list.CellFullDefinition(0, 0);
        QCOMPARE(full.State, 2);
        QCOMPARE(full.Type, 2);
    }

    void fullDefinitionCopiesTheWrapperItself()
    {
        TestList list;
        fill(list, 2, 2);
        // The wrapper's own Tag holds the user value, which is what the plain definition shows.
        std::shared_ptr<ItemInfo> wrapper = list.GetAssignCellTagSubclass(0, 1);
        wrapper->Tag = QStringLiteral("user");
        const CellDefinition full = list.CellFullDefinition(0, 1);
        // A full definition holds the wrapper object itself, not only the user tag inside it.
        QCOMPARE(full.Tag.as<ItemInfo>(), wrapper);
        QCOMPARE(list.CellDefinition(0, 1).Tag.value().toString(), QStringLiteral("user"));
        list.setCellFullDefinition(1, 0, full);
        // Copying the full definition makes the target cell share the very same wrapper.
        QCOMPARE(list.RealCellTag(1, 0).as<ItemInfo>(), wrapper);
        QCOMPARE(list.Cell(1, 0), QStringLiteral("0,1"));

        // An empty full definition clears the text and drops the wrapper, so the real tag reads
        // nil.
        list.setCellFullDefinition(0, 1, CellDefinition());
        QCOMPARE(list.Cell(0, 1), QString());
        QVERIFY(list.RealCellTag(0, 1).isNil());
    }

    // --- Events around the platform's --------------------------------------------------
    void lostFocusNormalisesLineEnds()
    {
        TestList list;
        // The text mixes CR LF, a lone CR and a lone LF; the handler reads each of them as LF.
        list.AddRow({QStringLiteral("a\r\nb\rc\nd")});
        QString seen;
        list.handlers.CellLostFocus = [&](int r, int c) { seen = list.Cell(r, c); };
        list.cellLostFocus(0, 0);
        QCOMPARE(seen, QStringLiteral("a\nb\nc\nd"));
    }

    void constructorWithText()
    {
        TestList list(QStringLiteral("first"));
        QCOMPARE(list.ListCount(), 1);
        QCOMPARE(list.Cell(0, 0), QStringLiteral("first"));
        // Text given to the constructor becomes the first row, with no row wrapper created.
        QVERIFY(list.RealRowTag(0).isNil());
    }

    void rowFromSeparateTexts()
    {
        TestList list;
        list.setColumnCount(3);
        list.AddRow(QStringLiteral("a"), QStringLiteral("b"), "c");
        // Column -1 reads the whole row, its columns joined by tabs.
        QCOMPARE(list.Cell(0, -1), QStringLiteral("a\tb\tc"));
    }

    void activeNeedsFocusOrCustomEdit()
    {
        ListBesideField fixture;
        TestList *list = fixture.list;
        QLineEdit *field = fixture.field;
        bool opened = false;
        list->handlers.Open = [&] { opened = true; };
        QVERIFY(fixture.show());
        // Showing the fixture raises the list's Open handler.
        QVERIFY(opened);
        list->setFocus();
        QVERIFY(list->IsActive());
        field->setFocus();
        QVERIFY(!list->IsActive());
        // CustomEdit makes the list count as active even while the field holds the focus.
        list->CustomEdit = true;
        QVERIFY(list->IsActive());
        list->setFocus();
        list->setEnabled(false);
        // A disabled list is never active, focus or not.
        QVERIFY(!list->IsActive());
    }

    void treeKeyboardOnlyForOneSelectedRow()
    {
        TestList list;
        list.setHierarchical(true);
        list.setSelectionType(1);
        list.AddFolder(QStringLiteral("F"));
        list.AddFolder(QStringLiteral("G"));
        list.setSelected(0, true);
        // With one folder selected, a space is taken and expands it.
        QVERIFY(list.keyDown(QStringLiteral(" ")));
        QVERIFY(list.Expanded(0));
        list.setSelected(1, true);
        // With a second row selected, the same key is not taken.
        QVERIFY(!list.keyDown(QStringLiteral(" ")));
    }

    void optionClickInColumnZeroExpandsTheSubtree_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("holderTakesClick");
        QTest::addColumn<int>("rowsAfterExpanding");
        // Outside column 0, an Option-click leaves a plain expansion: the folder and the one row
        // it adds.
        QTest::newRow("column 1: a plain expansion") << 1 << false << 2;
        // In column 0 the Option-click also expands the folders below, giving the folder, its
        // child and its grandchild.
        QTest::newRow("column 0: every folder below") << 0 << false << 3;
        // A holder whose CellClick returns true takes the click, leaving a plain expansion.
        QTest::newRow("column 0 taken by the holder") << 0 << true << 2;
    }
    void optionClickInColumnZeroExpandsTheSubtree()
    {
        QFETCH(int, column);
        QFETCH(bool, holderTakesClick);
        QFETCH(int, rowsAfterExpanding);
        TestList list;
        list.setHierarchical(true);
        list.setColumnCount(2);
        list.handlers.ExpandRow = [&](int row) {
            // The depth test stops the recursion a whole-subtree expansion would otherwise keep
            // running.
            if (list.RowDepth(row) < 2)
                list.AddFolder(QStringLiteral("sub"));
        };
        list.handlers.CellClick = [&](int, int, int, int) { return holderTakesClick; };
        list.AddFolder(QStringLiteral("F"));
        {
            // Reports Alt, the Option key, as held for the click and the expansion, and restores
            // the keyboard state when the scope ends.
            const ScopedKeyboardSource option{Qt::KeyboardModifiers(Qt::AltModifier)};
            list.click(0, column, 2, 2);
            list.setExpanded(0, true);
        }
        QCOMPARE(list.ListCount(), rowsAfterExpanding);
    }

    void keyAndClickEvents()
    {
        TestList list;
        list.AddRow({QStringLiteral("a")});
        // With no handler set, a key is not taken.
        QVERIFY(!list.keyDown(QStringLiteral("x")));
        list.handlers.KeyDown = [](const QString &key) { return key == QStringLiteral("x"); };
        QVERIFY(list.keyDown(QStringLiteral("x")));
        QStringList keys;
        list.handlers.CellKeyDown = [&](int, int, const QString &key) {
            keys << key;
            return false;
        };
        // The cell handler sees the Return character, code 13, and its false result comes back
        // unchanged.
        QVERIFY(!list.cellKeyDown(0, 0, QString(QChar(13))));
        QCOMPARE(keys, QStringList({QString(QChar(13))}));
        list.handlers.CellClick = [](int, int, int, int) { return true; };
        QVERIFY(list.click(0, 0, 1, 1));
    }
};

QTEST_MAIN(TestListboxClass)
#include "tst_ListboxClass.moc"
