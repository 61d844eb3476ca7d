/*
 * Tests the hierarchical mode of TestList. Expanding a folder, through setExpanded, ExpandFully or
 * keys, fires the ExpandRow handler. The Tree helper sends that handler to a per-test lambda, and
 * any rows the lambda adds during the expansion become the folder's children. The tests then check
 * the RowInfo records on those rows, the exceptions raised on misuse or broken data, keyboard
 * toggling under an injected modifier source, and the lines DrawHierLines records. cleanup runs
 * after each test and clears the modifier source, so the Alt state set in treeKeys cannot reach
 * the next test.
 */
#include "RecordingGraphics.h"
#include "TestList.h"

#include "core/Exceptions.h"
#include "platform/KeyboardState.h"

#include <QTest>

using namespace ListboxModule;

namespace {

// Builds the byte vector that ConnectionList is compared against. Each int is narrowed to uint8_t,
// so 7 stays 7 but 256 would become 0.
std::vector<std::uint8_t> codes(std::initializer_list<int> list)
{
    std::vector<std::uint8_t> result;
    for (int c : list)
        result.push_back(std::uint8_t(c));
    return result;
}

// A tree list whose folders get the children `children` gives for them.
struct Tree {
    // The ExpandRow handler installed below captures this, so it keeps pointing at the Tree it was
    // built in.
    TestList list;
    // Called with the row being expanded. While it is empty, folders expand with no children, as
    // folderWithoutChildren relies on.
    std::function<void(int)> children;
    Tree()
    {
        // Set first: in a flat list, folder flags and AddFolder records are ignored, as folderFlag
        // shows.
        list.setHierarchical(true);
        // Runs during setExpanded. The null check lets a Tree exist before a test assigns
        // children.
        list.handlers.ExpandRow = [this](int row) {
            if (children)
                children(row);
        };
    }
    // Gives the row's record, which is null for rows that never got one.
    std::shared_ptr<RowInfo> info(int row) const { return list.rowInfo(row); }
};

} // namespace

class TestListboxTree : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { KeyboardState::setSource({}); }

    // The rows trace the codes. With nothing inhibited, A and B get 0 and only C, the last, gets
    // 1. Inhibiting C makes B end its line with code 1, and C gets 2 with IsLastChild still true.
    // Inhibiting all three gives 2, 2, 2, and the folder then reports HasChildren false.
    void childrenGetTheirConnectionCodes_data()
    {
        QTest::addColumn<QList<int>>("inhibited"); // rows among A, B, C (0..2)
        QTest::addColumn<QList<int>>("expectedCodes");
        QTest::addColumn<QList<bool>>("expectedLast");
        QTest::addColumn<bool>("hasChildren");
        QTest::newRow("all connected") << QList<int>{} << QList<int>{0, 0, 1} << QList<bool>{false, false, true} << true;
        QTest::newRow("last inhibited") << QList<int>{2} << QList<int>{0, 1, 2} << QList<bool>{false, true, true} << true;
        QTest::newRow("all inhibited") << QList<int>{0, 1, 2} << QList<int>{2, 2, 2} << QList<bool>{true, true, true}
                                       << false;
    }
    void childrenGetTheirConnectionCodes()
    {
        QFETCH(QList<int>, inhibited);
        QFETCH(QList<int>, expectedCodes);
        QFETCH(QList<bool>, expectedLast);
        QFETCH(bool, hasChildren);
        Tree tree;
        tree.list.AddFolder(QStringLiteral("F"));
        // InhibitConnector is called on LastIndex right after each AddRow, inside the ExpandRow
        // event, which is the only place it is accepted.
        tree.children = [&](int) {
            for (int k = 0; k < 3; ++k) {
                tree.list.AddRow({QString(QChar('A' + k))});
                if (inhibited.contains(k))
                    tree.list.InhibitConnector(tree.list.LastIndex());
            }
        };
        tree.list.setExpanded(0, true);
        // The folder plus its three children.
        QCOMPARE(tree.list.ListCount(), 4);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(tree.info(k + 1)->Indent, 1);
            QCOMPARE(tree.info(k + 1)->ConnectionList, codes({expectedCodes[k]}));
            QCOMPARE(tree.info(k + 1)->IsLastChild, expectedLast[k]);
        }
        QCOMPARE(tree.info(0)->HasChildren, hasChildren);
        // ParentStack holds the expansions still in progress, so it must be empty once setExpanded
        // returns.
        QVERIFY(tree.list.ParentStack.empty());
    }

    void folderWithoutChildren()
    {
        Tree tree;
        tree.list.AddFolder(QStringLiteral("F"));
        tree.list.setExpanded(0, true);
        QVERIFY(!tree.info(0)->HasChildren);
    }

    void grandchildrenInheritTheLinesPassingBy()
    {
        // F has children G (folder, first) and H (folder, last).
        Tree tree;
        tree.list.AddFolder(QStringLiteral("F"));
        tree.children = [&](int row) {
            const QString name = tree.list.Cell(row, 0);
            if (name == QStringLiteral("F")) {
                tree.list.AddFolder(QStringLiteral("G"));
                tree.list.AddFolder(QStringLiteral("H"));
            } else {
                tree.list.AddRow({name + QStringLiteral("1")});
                tree.list.AddRow({name + QStringLiteral("2")});
            }
        };
        // The order matters: after F opens, the rows are F, G, H. Opening H at row 2 first gives
        // F, G, H, H1, H2. Opening G then inserts G1 and G2 above H, so G's lines must still
        // account for H as its later sibling.
        tree.list.setExpanded(0, true);
        tree.list.setExpanded(2, true); // H, the last child
        tree.list.setExpanded(1, true); // G, with a later sibling
        QStringList names;
        for (int r = 0; r < tree.list.ListCount(); ++r)
            names << tree.list.Cell(r, 0);
        QCOMPARE(names, QStringList({"F", "G", "G1", "G2", "H", "H1", "H2"}));
        // Rows 2 and 3 are G1 and G2. Their first code is 0 because G's line continues down to H.
        // Their second code is 0 for G1 and 1 for G2, the last child.
        QCOMPARE(tree.info(2)->ConnectionList, codes({0, 0}));
        QCOMPARE(tree.info(3)->ConnectionList, codes({0, 1}));
        // H1 and H2 get 2 at the first level, since H is F's last child and no line passes them.
        QCOMPARE(tree.info(5)->ConnectionList, codes({2, 0}));
        QCOMPARE(tree.info(6)->ConnectionList, codes({2, 1}));
        QCOMPARE(tree.info(6)->Indent, 2);
    }

    // Outside the ExpandRow event, InhibitConnector throws UnsupportedOperationException. Inside
    // it, the call throws OutOfBoundsException for a top-level row and RuntimeException for a row
    // without a record. The messages are compared character for character.
    void inhibitConnectorMisuse()
    {
        Tree tree;
        tree.list.AddFolder(QStringLiteral("F"));
        tree.list.AddRow({QStringLiteral("top")});
        try {
            tree.list.InhibitConnector(1);
            QFAIL("no exception");
        } catch (const UnsupportedOperationException &e) {
            QCOMPARE(e.message(), QStringLiteral("InhibitConnector May only be called from the ExpandRow Event"));
        }
        QString depthMessage;
        QString recordMessage;
        tree.children = [&](int) {
            try {
                tree.list.InhibitConnector(1); // "top", at the top level
            } catch (const OutOfBoundsException &e) {
                depthMessage = e.message();
            }
            // RealAddRow adds a row without making a RowInfo record for it.
            tree.list.RealAddRow(QStringLiteral("bare")); // a child without a row record
            try {
                tree.list.InhibitConnector(tree.list.LastIndex());
            } catch (const RuntimeException &e) {
                recordMessage = e.message();
            }
        };
        tree.list.setExpanded(0, true);
        QCOMPARE(depthMessage, QStringLiteral("InhibitConnector is valid only for rows with an ident Level > 0"));
        QCOMPARE(recordMessage, QStringLiteral("Unkown Error: InhibitConnector called on Row with undefined indent leve' "));

        // With DrawNodeLines off, InhibitConnector returns before any of its checks, so this call
        // neither throws nor needs the event.
        tree.list.DrawNodeLines = false;
        tree.list.InhibitConnector(2); // does nothing, even outside the event
    }

    // A folder made by RealInsertFolder has no record, so expanding it raises NilObjectException.
    // ParentStack is still left empty afterwards.
    void brokenTreeDataRaisesInsteadOfCrashing()
    {
        Tree tree;
        tree.list.RealInsertFolder(0, QStringLiteral("no record"), 0);
        QVERIFY_THROWS_EXCEPTION(NilObjectException, tree.list.setExpanded(0, true));
        QVERIFY(tree.list.ParentStack.empty());

        Tree inserted;
        // InsertFolder with indent 1 makes a folder record with no parent row above it. Adding a
        // child under it then raises OutOfBoundsException, and the stack is unwound.
        inserted.list.InsertFolder(0, QStringLiteral("placed"), 1);
        QCOMPARE(inserted.info(0)->NodeType, 1);
        QCOMPARE(inserted.info(0)->Indent, 1);
        QVERIFY(inserted.info(0)->ConnectionList.empty());
        inserted.children = [&](int) { inserted.list.AddRow({QStringLiteral("child")}); };
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, inserted.list.setExpanded(0, true));
        QVERIFY(inserted.list.ParentStack.empty());
    }

    void expandFullyAndCollapseAll()
    {
        Tree tree;
        // Only rows at depth 0 or 1 get children, so the tree stops at depth 2.
        tree.children = [&](int row) {
            if (tree.list.RowDepth(row) < 2) {
                tree.list.AddFolder(QStringLiteral("sub"));
                tree.list.AddRow({QStringLiteral("leaf")});
            }
        };
        tree.list.AddFolder(QStringLiteral("A"));
        tree.list.AddFolder(QStringLiteral("B"));
        // -1 expands every row. Each top folder then shows itself, sub, sub's own sub and leaf,
        // and its own leaf.
        tree.list.ExpandFully(-1);
        // Each top folder: itself, sub (itself, sub, leaf), leaf.
        QCOMPARE(tree.list.ListCount(), 2 * 5);
        tree.list.CollapseAll();
        QCOMPARE(tree.list.ListCount(), 2);

        // The argument is a row index, so only B at row 1 is opened fully: 1 row for A plus 5 for
        // B gives 6, and A stays closed.
        tree.list.ExpandFully(1);
        QCOMPARE(tree.list.ListCount(), 6);
        QCOMPARE(tree.list.Cell(0, 0), QStringLiteral("A"));
        QVERIFY(!tree.list.Expanded(0));
    }

    // Calling ExpandFully from inside row 0's own expansion turns it into a full expansion. The
    // sub added at depth 1 is opened too and adds a depth-2 sub, giving A, sub, sub: 3 rows with
    // row 1 expanded.
    void expandFullyInsideAnExpansionMakesItFull()
    {
        Tree tree;
        tree.children = [&](int row) {
            if (row == 0)
                tree.list.ExpandFully(0);
            if (tree.list.RowDepth(row) < 2)
                tree.list.AddFolder(QStringLiteral("sub"));
        };
        tree.list.AddFolder(QStringLiteral("A"));
        tree.list.setExpanded(0, true);
        QCOMPARE(tree.list.ListCount(), 3);
        QVERIFY(tree.list.Expanded(1));
    }

    void treeKeys()
    {
        Tree tree;
        tree.children = [&](int) { tree.list.AddRow({QStringLiteral("child")}); };
        tree.list.AddFolder(QStringLiteral("F"));
        tree.list.AddRow({QStringLiteral("plain")});
        const QString up(QChar(30));
        const QString down(QChar(31));

        // Without Alt, up is not handled. Space toggles a folder and returns true, but returns
        // false on a plain row.
        QVERIFY(!tree.list.HierarchicalKeyDownHandler(up, 0));
        QVERIFY(tree.list.HierarchicalKeyDownHandler(QStringLiteral(" "), 0));
        QVERIFY(tree.list.Expanded(0));
        QVERIFY(!tree.list.HierarchicalKeyDownHandler(QStringLiteral(" "), 1)); // plain row

        KeyboardState::setSource([] { return Qt::KeyboardModifiers(Qt::AltModifier); });
        // With Alt, up collapses and down expands. Other keys such as "a" are consumed without
        // changing the state.
        QVERIFY(tree.list.HierarchicalKeyDownHandler(up, 0));
        QVERIFY(!tree.list.Expanded(0));
        QVERIFY(tree.list.HierarchicalKeyDownHandler(QStringLiteral("a"), 0));
        QVERIFY(!tree.list.Expanded(0));
        QVERIFY(tree.list.HierarchicalKeyDownHandler(down, 0));
        QVERIFY(tree.list.Expanded(0));

        // Option with the space bar held toggles, whatever the key.
        tree.list.setListIndex(0);
        QTest::keyPress(&tree.list, Qt::Key_Space);
        QVERIFY(!tree.list.Expanded(0));
        QTest::keyClick(&tree.list, Qt::Key_A);
        QVERIFY(tree.list.Expanded(0));
        QTest::keyRelease(&tree.list, Qt::Key_Space);
        QTest::keyClick(&tree.list, Qt::Key_A);
        QVERIFY(tree.list.Expanded(0));
    }

    // Setting false on a row without a record creates none. Setting true creates a RowInfo with
    // NodeType 1.
    void folderFlag()
    {
        Tree tree;
        tree.list.AddRow({QStringLiteral("r")});
        tree.list.setRowIsFolder(0, false); // unchanged: nothing made
        QVERIFY(!tree.list.RealRowTag(0).is<RowInfo>());
        tree.list.setRowIsFolder(0, true);
        QCOMPARE(tree.info(0)->NodeType, 1);
        QVERIFY(tree.list.RowIsFolder(0));

        // In a flat list, the folder flag does not stick and AddFolder adds a plain row with no
        // record.
        TestList flat;
        flat.AddRow({QStringLiteral("r")});
        flat.setRowIsFolder(0, true);
        QVERIFY(!flat.RowIsFolder(0));
        flat.AddFolder(QStringLiteral("plain in a flat list"));
        QVERIFY(!flat.RealRowTag(1).is<RowInfo>());
    }

    // Row height 20, two levels with codes 0 and 1. Code 0 draws a full-height vertical at x 9,
    // from y 0 to 19. Code 1 draws a vertical at x 21 from the top to the middle, y 10, then a
    // horizontal to x 33. Each level's middle x steps by 12, as HierDisclosureMidX shows. All
    // lines are grey A2A2A2.
    void connectorLines()
    {
        TestList list;
        list.setHierarchical(true);
        list.setRowHeight(20);
        list.AddRow({QStringLiteral("r")});
        std::shared_ptr<RowInfo> info = list.GetAssignRowTagSubclass(0);
        info->Indent = 2;
        info->ConnectionList = codes({0, 1});
        RecordingGraphics g(100, 20);
        list.DrawHierLines(g, 0);
        QCOMPARE(g.lines.size(), 3);
        auto line = [&](int k) {
            const auto &l = g.lines[k];
            return QStringLiteral("%1,%2-%3,%4").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2);
        };
        QCOMPARE(line(0), QStringLiteral("9,0-9,19"));
        QCOMPARE(line(1), QStringLiteral("21,0-21,10"));
        QCOMPARE(line(2), QStringLiteral("21,10-33,10"));
        QCOMPARE(g.lines[0].color, QColor(0xA2, 0xA2, 0xA2));

        // Code 7 is not a connection code and raises OutOfBoundsException naming it. Code 2 passes
        // that check, so the next case reaches the node-type check and fails on NodeType 5.
        info->ConnectionList = codes({7});
        try {
            list.DrawHierLines(g, 0);
            QFAIL("no exception");
        } catch (const OutOfBoundsException &e) {
            QCOMPARE(e.message(), QStringLiteral("DrawHierLines: Unknown Connection Type: 7"));
        }
        info->ConnectionList = codes({2});
        info->NodeType = 5;
        try {
            list.DrawHierLines(g, 0);
            QFAIL("no exception");
        } catch (const OutOfBoundsException &e) {
            QCOMPARE(e.message(), QStringLiteral("DrawHierLines: Unknown Node Type: 5"));
        }
        QCOMPARE(TestList::HierDisclosureMidX(0), 9);
        QCOMPARE(TestList::HierDisclosureMidX(1), 21);
    }
};

QTEST_MAIN(TestListboxTree)
#include "tst_ListboxTree.moc"
