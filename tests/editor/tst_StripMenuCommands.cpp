/*
 * Checks the two strips' context menu in ContainerControl1, building it, reading it and running
 * its choices through StripCommandTest's focus, grid and editor helpers. A choice is identified by
 * the caption in an action's data, compared regardless of letter case. The menu offers the current
 * cell or, with a Shift selection, the selection, followed by the shared Tail. Later tests follow
 * a right-click through ExecMenu to the command that runs on the strip GridSelected names, and
 * show that an open edit stays open while the menu is up.
 */
#include "StripCommandTest.h"
#include "listcontrol/MergedLBEF.h"
#include "project/LabelPresets.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// Needed so Attribute can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(StripSide::Attribute)

namespace {

// What every menu ends with.
const QStringList Tail = {"-",     "Insert", "-",   "White",  "Yellow", "Orange", "Green", "Blue",
                          "Purple", "Red",   "-",   "Delete", "Copy",   "Paste"};

// The captions of a menu's entries, top to bottom; "-" a separator.
QStringList captions(const QMenu &menu)
{
    // Captions come from each action's data, not its text. A caption of "-" must match a real
    // separator; otherwise a one-entry list naming the caption is returned, so the comparison
    // fails and shows where.
    QStringList texts;
    for (const QAction *item : menu.actions()) {
        const QString caption = item->data().toString();
        if ((caption == QLatin1String("-")) != item->isSeparator())
            return {QStringLiteral("separator mismatch at ") + caption};
        texts << caption;
    }
    return texts;
}

QList<bool> enabled(const QMenu &menu)
{
    QList<bool> states;
    for (const QAction *item : menu.actions())
        states << item->isEnabled();
    return states;
}

// The item with the caption, in the menu or its submenu.
QAction *itemOf(const QMenu &menu, const QString &caption)
{
    // A depth-first search that returns the first match, so a caption inside the Insert submenu is
    // found as well.
    for (QAction *item : menu.actions()) {
        if (item->data().toString() == caption)
            return item;
        if (item->menu())
            if (QAction *inner = itemOf(*item->menu(), caption))
                return inner;
    }
    return nullptr;
}

} // namespace

// The strips' context menu: what it offers, and what each choice runs.
class TestStripMenuCommands : public StripCommandTest {
    Q_OBJECT
private:
    // The menu a strip builds now.
    bool build(int number, QMenu &menu)
    {
        // Strip 1 builds through GridList's handler and any other number through GridList2's. Both
        // return whether a menu was built.
        return number == 1 ? e().GridList_ConstructContextualMenu(&menu, 0, 0)
                           : e().GridList2_ConstructContextualMenu(&menu, 0, 0);
    }

    // A choice reported with the caption, as the toolkit hands it over.
    bool choose(int number, const QString &caption)
    {
        // Only the data is set, since that is what the action handlers read as the caption.
        QAction item;
        item.setData(caption);
        return number == 1 ? e().GridList_ContextualMenuAction(&item) : e().GridList2_ContextualMenuAction(&item);
    }

    // A right-click at a widget's point, as the window system sends it.
    static void rightClick(QWidget *widget, const QPoint &at)
    {
        // The global point is mapped from the widget, so the context-menu event carries a matching
        // local and global position.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
    }

private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    void withoutASelectionTheMenuOffersTheCurrentCell()
    {
        // A focus with no Shift selection. Both strips must then offer the same three single-cell
        // items before Tail.
        focus(1, 0, 2);
        for (int number : {1, 2}) {
            QMenu menu;
            QVERIFY(build(number, menu));
            QCOMPARE(captions(menu), QStringList({"Merge | UnMerge", "Draw | Remove Line", "Bold | Non Bold"}) + Tail);
            QCOMPARE(enabled(menu), QList<bool>(17, true));
            // For this item, the visible text is the same as the caption in its data.
            QCOMPARE(menu.actions().at(1)->text(), QStringLiteral("Draw | Remove Line"));

            // The Insert item has the preset submenu: 19 presets in groups split by 3 separators,
            // the last being 13LR-24LR at preset index 18.
            QMenu *presets = itemOf(menu, QStringLiteral("Insert"))->menu();
            QVERIFY(presets);
            QCOMPARE(captions(*presets),
                     QStringList({"L-R", "in", "out", "Mic", "Line", "-", "1-8", "1-16", "1-24", "1-32", "1-48", "-",
                                  "9-16", "17-24", "25-32", "25-40", "25-48", "-", "L,R,C,LFE,LC,RS",
                                  "L,C,R,LFE,LC,RS", "1LR-12LR", "13LR-24LR"}));
        }
    }

    // The merge items need one text row; the others serve both. The test
    // compares the rows' numbers, so an empty anchor reads as row 0.
    void withASelectionTheMenuOffersTheSelection_data()
    {
        // Merge needs the anchor and end rows to be equal. Two different rows disable both merge
        // items, in either direction.
        QTest::addColumn<QString>("anchorRow");
        QTest::addColumn<QString>("endRow");
        QTest::addColumn<bool>("merge");
        QTest::newRow("row 0") << "0" << "0" << true;
        QTest::newRow("row 1") << "1" << "1" << true;
        QTest::newRow("both rows") << "0" << "1" << false;
        QTest::newRow("both rows, upwards") << "1" << "0" << false;
        QTest::newRow("Shift-click before any plain click") << "" << "0" << true;
    }

    void withASelectionTheMenuOffersTheSelection()
    {
        QFETCH(QString, anchorRow);
        QFETCH(QString, endRow);
        QFETCH(bool, merge);
        // TextRow and TextRow1 live on the debug panel, so it must exist before the rows are set.
        // shift = 1 marks the selection as made.
        e().ensureDebugPanel();
        e().TextRow->setText(anchorRow);
        e().TextRow1->setText(endRow);
        e().shift = 1;
        QMenu menu;
        QVERIFY(build(2, menu));
        QCOMPARE(captions(menu), QStringList({"Merge Selection", "Draw Lines in Selection", "Bold Selection", "-",
                                              "UnMerge Selection", "Remove Lines in Selection",
                                              "Non Bold Selection"})
                                     + Tail);
        QList<bool> states(21, true);
        // Entries 0 and 4 are Merge Selection and UnMerge Selection; every other entry stays
        // enabled.
        states[0] = states[4] = merge;
        QCOMPARE(enabled(menu), states);
    }

    // Each formatting item runs its command on the current cell or the
    // selection; captions match whatever their letter case.
    void formattingItemsRunTheirCommand_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("endColumn"); // of a Shift-click; -1 none
        QTest::addColumn<Attribute>("attribute");
        QTest::addColumn<QStringList>("columns2to4");
        // With focus on strip 2, row 1, column 2, a plain merge writes span "2" at column 2. Merge
        // Selection, extended to column 4, writes "3", covering columns 2 to 4.
        QTest::newRow("Merge | UnMerge") << "Merge | UnMerge" << -1 << Attribute::Span << QStringList{"2", "", ""};
        QTest::newRow("draw, lower case") << "draw | remove line" << -1 << Attribute::Line
                                          << QStringList{"1", "", ""};
        QTest::newRow("Bold | Non Bold") << "Bold | Non Bold" << -1 << Attribute::Bold << QStringList{"1", "", ""};
        QTest::newRow("Merge Selection") << "Merge Selection" << 4 << Attribute::Span << QStringList{"3", "", ""};
        QTest::newRow("Draw Lines in Selection")
            << "Draw Lines in Selection" << 4 << Attribute::Line << QStringList{"1", "1", "1"};
        QTest::newRow("Bold Selection") << "BOLD SELECTION" << 4 << Attribute::Bold << QStringList{"1", "1", "1"};
    }

    void formattingItemsRunTheirCommand()
    {
        QFETCH(QString, caption);
        QFETCH(int, endColumn);
        QFETCH(Attribute, attribute);
        QFETCH(QStringList, columns2to4);
        focus(2, 1, 2);
        if (endColumn >= 0)
            extendTo(1, endColumn);
        // Strip 1 asks while the focus is on strip 2, and the command still acts on the focused
        // cell.
        QVERIFY(choose(1, caption)); // the asking strip does not matter
        // Only columns 2 to 4 are compared, the columns the cell and the selection share.
        QCOMPARE(gridRow(attribute, 2, 1).mid(2, 3), columns2to4);
        QCOMPARE(e().FileIsDirty(), 1);
    }

    void aColourItemSetsItsCodeBeforeColouring_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("code");
        // The codes follow the colours' order in Tail, counting from White at 0, so Blue is 4 and
        // Red is 6.
        QTest::newRow("white") << "white" << 0;
        QTest::newRow("Blue") << "Blue" << 4;
        QTest::newRow("RED") << "RED" << 6;
    }

    void aColourItemSetsItsCodeBeforeColouring()
    {
        QFETCH(QString, caption);
        QFETCH(int, code);
        focus(1, 0, 3);
        // The cell starts at code 2 and ColorClick at 5. Those values differ from every expected
        // code, so any leftover would show.
        setGrid(Attribute::Colour, 1, 0, 3, QStringLiteral("2"));
        e().ColorClick = 5;
        QVERIFY(choose(2, caption));
        QCOMPARE(e().ColorClick, code);
        QCOMPARE(grid(Attribute::Colour, 1, 0, 3), QString::number(code));
        // The colour lands on both colour rows of column 3, not only on the focused row.
        QCOMPARE(grid(Attribute::Colour, 1, 1, 3), QString::number(code));
    }

    // A preset item selects its entry of the preset pop-up, which stays,
    // and inserts it from the current cell.
    void aPresetItemSelectsAndInsertsItsPreset_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("index");
        QTest::newRow("L-R, the first") << "L-R" << 0;
        QTest::newRow("mic") << "mic" << 3;
        QTest::newRow("L,R,C,LFE,LC,RS") << "L,R,C,LFE,LC,RS" << 15;
        QTest::newRow("13LR-24LR, the last") << "13LR-24LR" << 18;
    }

    // A preset choice selects that index in SystemPresetCombo and inserts the preset's texts
    // starting at the focused column 4.
    void aPresetItemSelectsAndInsertsItsPreset()
    {
        QFETCH(QString, caption);
        QFETCH(int, index);
        focus(2, 1, 4);
        QVERIFY(choose(1, caption));
        QCOMPARE(e().SystemPresetCombo->ListIndex(), index);
        const QStringList texts = LabelPresets::texts(index);
        // The group space (column 24) has no jack and gets no text.
        QStringList jacks = gridRow(Attribute::Text, 2, 1);
        // Removing column 24 shifts the later jacks left, so the texts compare as one unbroken run
        // from column 4.
        QCOMPARE(jacks.takeAt(24), QString());
        QCOMPARE(jacks.mid(4, texts.size()), texts);
        // Column 3, just before the inserted texts, stays empty.
        QCOMPARE(grid(Attribute::Text, 2, 1, 3), QString());
    }

    void deleteCopyAndPaste()
    {
        // Text is written to strip 1's cells 0 and 1 first, so copy and delete act on known
        // content.
        e().side(1).writeText(0, 0, QStringLiteral("Kick"));
        e().side(1).writeText(0, 1, QStringLiteral("Snare"));
        focus(1, 0, 0);
        QVERIFY(choose(1, QStringLiteral("Copy")));
        focus(1, 0, 5);
        // "paste" in lower case still matches Paste, and the pasted text reaches both the grid and
        // the strip.
        QVERIFY(choose(1, QStringLiteral("paste")));
        QCOMPARE(grid(Attribute::Text, 1, 0, 5), QStringLiteral("Kick"));
        QCOMPARE(strip(1).Cell(0, 5), QStringLiteral("Kick"));

        focus(1, 0, 1);
        // Delete is chosen from strip 2 but clears strip 1's focused cell.
        QVERIFY(choose(2, QStringLiteral("Delete")));
        QCOMPARE(strip(1).Cell(0, 1), QString());
    }

    // A separator, the Insert item itself or an unknown caption runs nothing
    // and is still handled.
    void aCaptionWithoutACommandRunsNothing_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("separator") << "-";
        QTest::newRow("Insert") << "Insert";
        QTest::newRow("unknown") << "Purple Haze";
    }

    void aCaptionWithoutACommandRunsNothing()
    {
        QFETCH(QString, caption);
        // recall and a preset index of 2 set a known state. Undo level, grid, dirty mark and
        // preset index must all come through unchanged.
        focus(1, 0, 0);
        recall();
        e().SystemPresetCombo->setListIndex(2);
        const int undo = undoLevel();
        const ValueGrid before = e().valueGrid();
        QVERIFY(choose(1, caption));
        QCOMPARE(undoLevel(), undo);
        QVERIFY(e().valueGrid() == before);
        QCOMPARE(e().FileIsDirty(), 0);
        QCOMPARE(e().SystemPresetCombo->ListIndex(), 2);
    }

    // The whole road from a right-click on either strip: the menu is built
    // and the chosen item runs on the strip GridSelected names.
    void aRightClickRunsTheChosenItem_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("selected");
        QTest::newRow("upper strip") << 1 << 1;
        QTest::newRow("lower strip") << 2 << 2;
        QTest::newRow("lower strip, upper selected") << 2 << 1;
    }

    void aRightClickRunsTheChosenItem()
    {
        QFETCH(int, clicked);
        QFETCH(int, selected);
        // GridSelected, set by focus, decides where the command runs, whichever strip was clicked.
        focus(selected, 0, 6);
        QStringList shown;
        // ExecMenu takes the place of showing the menu. It records the captions and answers with
        // Yellow, colour code 1.
        strip(clicked).ExecMenu = [&](QMenu *menu, const QPoint &) {
            shown = captions(*menu);
            return itemOf(*menu, QStringLiteral("Yellow"));
        };
        ListboxModule::ListboxMergable &s = strip(clicked);
        // The cell's center is mapped from strip coordinates to the viewport, since the viewport
        // receives the click.
        rightClick(s.viewport(), s.viewport()->mapFrom(&s, s.cellRect(0, 6).center()));
        // 17 entries means the single-cell menu: no Shift selection was made.
        QCOMPARE(shown.size(), 17);
        QCOMPARE(grid(Attribute::Colour, selected, 0, 6), QStringLiteral("1"));
        QCOMPARE(e().GridSelected, selected);
    }

    // Inside an open edit, plain cell or merged label, the strip's menu
    // shows and leaves the edit open; the chosen command commits it first.
    void theMenuInsideAnEditKeepsItOpenUntilACommandRuns_data()
    {
        QTest::addColumn<bool>("merged");
        QTest::newRow("plain cell") << false;
        QTest::newRow("merged label") << true;
    }

    // A merged label is edited in the side's edit field, a plain cell in the strip's own editor.
    // Both ExecMenu hooks are set because either field may be the one clicked.
    void theMenuInsideAnEditKeepsItOpenUntilACommandRuns()
    {
        QFETCH(bool, merged);
        if (merged)
            e().side(1).writeSpan(0, 2, QStringLiteral("2"));
        focus(1, 0, 2);
        QVERIFY(openEdit(1, 0, 2, QStringLiteral("Snare")));
        QWidget *field = strip(1).ActiveCell()->widget();
        QCOMPARE(field == &e().side(1).editField(), merged);

        QStringList shown;
        bool openWhileShown = false;
        const auto exec = [&](QMenu *menu, const QPoint &) {
            shown = captions(*menu);
            // Records whether the edit is still open while the menu shows. The test then requires
            // it open while shown and closed once Bold has run.
            openWhileShown = editOpen(1);
            return itemOf(*menu, QStringLiteral("Bold | Non Bold"));
        };
        strip(1).ExecMenu = exec;
        e().side(1).editField().ExecMenu = exec;
        // A scroll-area field takes mouse events on its viewport, so the click goes there; any
        // other field is clicked itself.
        auto *text = qobject_cast<QAbstractScrollArea *>(field);
        rightClick(text ? text->viewport() : field, QPoint(3, 3));

        QCOMPARE(shown.value(0), QStringLiteral("Merge | UnMerge"));
        QVERIFY(openWhileShown);
        QVERIFY(!editOpen(1));
        QCOMPARE(grid(Attribute::Text, 1, 0, 2), QStringLiteral("Snare"));
        QCOMPARE(grid(Attribute::Bold, 1, 0, 2), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestStripMenuCommands)
#include "tst_StripMenuCommands.moc"
