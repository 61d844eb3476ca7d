/*
 * Checks how the editor turns its four spacing fields (height, width, points, group spacing) into
 * the layout of its four strips, and what happens when a value is refused. Choosing a built-in or
 * user type in a pop-up only fills the fields; LabelLayoutTOValueWindow and the Apply button check
 * them, write them to the document's settings row and rebuild the strips, or show a message and
 * put values back from that row. The helpers read the fields and the settings row in the same
 * order, and stripLayout folds the four strips into one record, so a single comparison shows
 * whether a layout changed. MessageBoxScript records every box shown, with its text and icon, and
 * RecordingEditorHost records the calls and offers the editor makes to its host.
 */
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/PlainList.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"
#include "support/RecordingEditorHost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The text compared whenever the total label width is refused, as in the 2118-pixel case below;
// unlike it, the check messages start with a space.
const QString TooLong = QStringLiteral(
    "The Length of the Label Exceeds a 1U patchbay. Please use smaller numbers or less TT Patch Points.");

// Field order is height, width, points, group spacing, which every expected list in the data
// follows.
QStringList fields(const ContainerControl1 &e)
{
    return {e.TextFieldHeight->text(), e.TextFieldWidth->text(), e.TextFieldPoints->text(), e.TextFieldGaps->text()};
}

void setFields(ContainerControl1 &e, const QStringList &values)
{
    e.TextFieldHeight->setText(values[0]);
    e.TextFieldWidth->setText(values[1]);
    e.TextFieldPoints->setText(values[2]);
    e.TextFieldGaps->setText(values[3]);
}

QStringList settingsRow(const ContainerControl1 &e)
{
    // PatchbayBlock derives the settings row's index from CurrentValueRows, and its first four
    // cells follow the same order as the fields, so both lists compare directly.
    const int row = PatchbayBlock::settingsRow(e.CurrentValueRows);
    QStringList cells;
    for (int column = 0; column < 4; ++column)
        cells << e.valueGrid().Cell(row, column);
    return cells;
}

void setSettingsRow(ContainerControl1 &e, const QStringList &values)
{
    // Written through the document rather than the fields, so a test can give the settings row
    // values that differ from the fields, as a loaded file can.
    for (int column = 0; column < 4; ++column)
        e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), column, values[column]);
}

// What the four strips look like: the same for each, so one record.
struct StripLayout {
    int columns = 0;
    int width = 0;
    int left = 0;
    // Taken from GridList alone; the other strips' heights are not compared.
    int labelHeight = 0;
    QString columnWidths;
    // The defaulted comparison compares every member, so QCOMPARE of two records checks all five.
    bool operator==(const StripLayout &) const = default;
};

StripLayout stripLayout(const ContainerControl1 &e)
{
    const StripLayout upper{e.GridList->ColumnCount(), localToEditor(e.GridList).width(),
                            localToEditor(e.GridList).left(), localToEditor(e.GridList).height(),
                            e.GridList->ColumnWidths()};
    // If any other strip differs from GridList in column count, width, left edge or column widths,
    // the result is a default record with zero columns, so a check against a real layout fails.
    for (const Listbox *list : QList<const Listbox *>{e.GridList2, e.GridListPatchPoints, e.GridListPatchPoints2}) {
        if (list->ColumnCount() != upper.columns || localToEditor(list).width() != upper.width ||
            localToEditor(list).left() != upper.left || list->ColumnWidths() != upper.columnWidths)
            return {};
    }
    return upper;
}

} // namespace

class TestSpacingCommands : public QObject {
    Q_OBJECT
private slots:
    void systemPopupListsTheBuiltInTypesWithTheFirstChosen()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        // Four built-in types, of which the first and the last are checked by name.
        QCOMPARE(e.SystemBayCombo->ListCount(), 4);
        QCOMPARE(e.SystemBayCombo->List(0), "System Spacing");
        QCOMPARE(e.SystemBayCombo->List(3), "Video Bay");
        // Start-up chooses the first built-in type.
        QCOMPARE(e.SystemBayCombo->ListIndex(), 0);
    }

    void builtInTypeChosenThenApplied_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("groupWidth"); // column 24 or 12; -1 none
        QTest::addColumn<int>("stripWidth");
        QTest::addColumn<int>("left");       // editor coordinates; the label area is at 5
        QTest::addColumn<int>("labelHeight");
        QTest::addColumn<int>("jackTop");

        // System Spacing: 48 points of 37 pixels plus one group column of 54 make 49 columns and
        // 48 × 37 + 54 = 1830 pixels.
        QTest::newRow("System Spacing") << 0 << QStringList{"7", "7", "48", "10"} << 49 << 37 << 54 << 1830 << 41
                                        << 38 << 237;
        // Redco 96point: 48 × 35 + 43 = 1723 pixels.
        QTest::newRow("Redco 96point") << 1 << QStringList{"5", "6.65", "48", "8"} << 49 << 35 << 43 << 1723 << 94
                                       << 28 << 227;
        // Video Bay has no group spacing, so 24 points give only 24 columns, 24 × 65 = 1560
        // pixels, and no group column.
        QTest::newRow("Video Bay") << 3 << QStringList{"8", "12.2", "24", "0"} << 24 << 65 << -1 << 1560 << 176
                                   << 44 << 243;
    }

    void builtInTypeChosenThenApplied()
    {
        QFETCH(int, type);
        QFETCH(QStringList, values);
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        // A value that no type produces, so the checks can tell whether applying moved the group
        // column: to 24 for a type with group spacing, left at 7 for Video Bay.
        e.GroupSpacingLocation = 7;
        // Start-up leaves the first built-in type chosen.
        e.SystemBayCombo->setListIndex(-1);
        // A chosen user type, so the test can see that choosing a built-in type clears it.
        e.UserBayCombo->AddRow("mine");
        e.UserBayCombo->setListIndex(0);

        const StripLayout before = stripLayout(e);
        e.SystemBayCombo->setListIndex(type);
        QCOMPARE(fields(e), values);
        QCOMPARE(e.UserBayCombo->ListIndex(), -1);
        // Choosing only fills the fields: the strips wait for Apply.
        QCOMPARE(stripLayout(e), before);

        e.LabelLayoutTOValueWindow();
        QVERIFY(boxes.texts().isEmpty());
        // After applying, the settings row holds exactly the chosen type's values.
        QCOMPARE(settingsRow(e), values);
        for (Listbox *list : QList<Listbox *>{e.GridList, e.GridList2, e.GridListPatchPoints,
                                                e.GridListPatchPoints2}) {
            // QTEST takes the expected value from the current data row, so all four strips are
            // held to the same numbers.
            QTEST(list->ColumnCount(), "columns");
            QTEST(list->Column(0).WidthActual(), "columnWidth");
            QTEST(localToEditor(list).width(), "stripWidth");
            QTEST(localToEditor(list).left(), "left");
        }
        QFETCH(int, groupWidth);
        // A groupWidth of -1 marks a type without group spacing.
        if (groupWidth >= 0) {
            QCOMPARE(e.GridList->Column(24).WidthActual(), groupWidth);
            QCOMPARE(e.GroupSpacingLocation, 24);
        } else {
            QCOMPARE(e.GroupSpacingLocation, 7);
        }
        for (const ListboxModule::ListboxMergable *strip : {e.GridList, e.GridList2})
            QTEST(localToEditor(strip).height(), "labelHeight");
        QTEST(localToEditor(e.GridListPatchPoints).top(), "jackTop");
        QCOMPARE(e.GridListPatchPoints->ListCount(), 1);
    }

    void overLongLabelTakesBackTheSettingsRow()
    {
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        e.SystemBayCombo->setListIndex(3); // Video Bay
        e.LabelLayoutTOValueWindow();
        const StripLayout videoBay = stripLayout(e);
        QCOMPARE(videoBay.columns, 24);

        setFields(e, {"7", "8", "48", "10"}); // 2118 pixels
        e.LabelLayoutTOValueWindow();
        // The refusal shows one Caution box and puts both the fields and the settings row back to
        // the Video Bay values applied before, leaving the strips untouched.
        QCOMPARE(boxes.texts(), QStringList{TooLong});
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxService::Icon::Caution);
        QCOMPARE(fields(e), (QStringList{"8", "12.2", "24", "0"}));
        QCOMPARE(settingsRow(e), (QStringList{"8", "12.2", "24", "0"}));
        QCOMPARE(stripLayout(e), videoBay);
    }

    void overLongSettingsRowIsRetriedOnce()
    {
        // A file can carry a settings row that is itself too long: one
        // message, the former layout stays.
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        const StripLayout former = stripLayout(e);
        QCOMPARE(former.columns, 49);
        // Settings row and fields hold the same over-long values, so going back to the settings
        // row cannot succeed either.
        setSettingsRow(e, {"7", "8", "48", "10"});
        setFields(e, {"7", "8", "48", "10"});

        // The refusal falls back once to the settings row; that retry fails as well, yet only one
        // box is shown and fields, row and strips keep what they had.
        e.LabelLayoutTOValueWindow();
        QCOMPARE(boxes.texts(), QStringList{TooLong});
        QCOMPARE(fields(e), (QStringList{"7", "8", "48", "10"}));
        QCOMPARE(settingsRow(e), (QStringList{"7", "8", "48", "10"}));
        QCOMPARE(stripLayout(e), former);

        // The next attempt may show it again: the retry ends with its call.
        e.LabelLayoutTOValueWindow();
        QCOMPARE(boxes.texts().size(), 2);
    }

    void retryRefusedByACheckShowsThatCheck()
    {
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // A settings row with 19 points: after the length refusal, the retry from this row fails
        // the points check, whose own message follows TooLong, and the fields take the row's
        // values.
        setSettingsRow(e, {"7", "7", "19", "10"});
        setFields(e, {"7", "8", "48", "10"});
        e.LabelLayoutTOValueWindow();
        QCOMPARE(boxes.texts(),
                 (QStringList{TooLong, " You cannot have a label with less than 20 points across."}));
        QCOMPARE(fields(e), (QStringList{"7", "7", "19", "10"}));
    }

    void failedCheckPutsBackItsFieldOnly()
    {
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        const StripLayout former = stripLayout(e);
        // Points (50) and height (20) are both out of range, but only the points check reports,
        // because the first failing check ends the apply.
        setFields(e, {"20", "7", "50", "10"});
        e.LabelLayoutTOValueWindow();
        QCOMPARE(boxes.texts(), QStringList{" You cannot have a label with more than 48 points across."});
        // Only the points field gets back the 48 from the settings row; the bad height stays until
        // the next apply.
        QCOMPARE(fields(e), (QStringList{"20", "7", "48", "10"}));
        QCOMPARE(settingsRow(e), (QStringList{"7", "7", "48", "10"}));
        QCOMPARE(stripLayout(e), former);

        e.LabelLayoutTOValueWindow();
        // The second apply reaches the height check, which puts the applied 7 back.
        QCOMPARE(boxes.texts().constLast(), " You cannot have a label with a height greater than 14.");
        QCOMPARE(fields(e), (QStringList{"7", "7", "48", "10"}));
    }

    // The measurements read as the numbers they are, without the noise of
    // the arithmetic in their last digits, and come before the length check.
    void measurementsComeBeforeTheLengthCheck_data()
    {
        QTest::addColumn<QStringList>("spacing");
        QTest::addColumn<QStringList>("shown");
        // The first box is the total width, 48 × 43 + 54 = 2118, where the 43.2-pixel column width
        // counts in whole pixels and the group space does not; next come column width, points and
        // group space, then TooLong.
        QTest::newRow("too long") << QStringList{"7", "8", "48", "10"}
                                  << QStringList{"2118", "43.2", "48", "54", TooLong};
        QTest::newRow("System Spacing") << QStringList{"7", "7", "48", "10"}
                                        << QStringList{"1830", "37.8", "48", "54"};
        // Again 48 whole columns of 35 plus an unrounded group space: 48 × 35 + 32.4 = 1712.4.
        QTest::newRow("Switchcraft (old)") << QStringList{"5", "6.58", "48", "6"}
                                           << QStringList{"1712.4", "35.532", "48", "32.4"};
    }

    void measurementsComeBeforeTheLengthCheck()
    {
        QFETCH(QStringList, spacing);
        QFETCH(QStringList, shown);
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureDebugPanel();
        // With CheckBox1 checked, LabelSpacing is expected to show the measurements as plain boxes
        // before any refusal.
        e.CheckBox1->setChecked(true);
        setSettingsRow(e, spacing);
        setFields(e, spacing);
        e.LabelSpacing();
        // Only the leading boxes are compared, so boxes after the expected ones do not fail the
        // test.
        QCOMPARE(boxes.texts().mid(0, shown.size()), shown);
        QVERIFY(boxes.shown().constFirst().plain);
    }

    void temporaryLayoutUsesTheFirstBuiltInType()
    {
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        e.SystemBayCombo->setListIndex(3);
        e.LabelLayoutTOValueWindow();
        e.UserBayCombo->AddRow("mine");
        e.UserBayCombo->setListIndex(0);
        // Kept to show that the temporary layout leaves the settings row alone.
        const QStringList stored = settingsRow(e);

        // LabelSpacingTemporary loads the first built-in type into the fields, clears both pop-ups
        // and lays out the strips from it, with no box shown.
        e.LabelSpacingTemporary();
        QCOMPARE(fields(e), (QStringList{"7", "7", "48", "10"}));
        QCOMPARE(settingsRow(e), stored);
        QCOMPARE(e.SystemBayCombo->ListIndex(), -1);
        QCOMPARE(e.UserBayCombo->ListIndex(), -1);
        const StripLayout temporary = stripLayout(e);
        QCOMPARE(temporary.columns, 49);
        QCOMPARE(temporary.width, 1830);
        // The temporary layout's left edge and label height, 46 and 39, differ from the 41 and 38
        // that applying System Spacing gives.
        QCOMPARE(temporary.left, 46);
        QCOMPARE(temporary.labelHeight, 39);
        QCOMPARE(e.GroupSpacingLocation, 24);
        QVERIFY(boxes.texts().isEmpty());
    }

    // The pop-up shows the first type already (after start-up and New) while
    // the fields hold something typed or pasted: the temporary layout still
    // takes the first type.
    void temporaryLayoutIgnoresFieldsWhenThePopUpShowsTheFirstType()
    {
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        QCOMPARE(e.SystemBayCombo->ListIndex(), 0);
        e.TextFieldPoints->setText(QStringLiteral("24"));
        e.SystemBayCombo->setListIndex(0);

        // The typed 24 points are ignored: the strips still get 49 columns and 1830 pixels.
        e.LabelSpacingTemporary();
        QCOMPARE(fields(e), (QStringList{"7", "7", "48", "10"}));
        const StripLayout temporary = stripLayout(e);
        QCOMPARE(temporary.columns, 49);
        QCOMPARE(temporary.width, 1830);
    }

    void userTypeChoiceReadsOnlyExistingRows()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        // The host's user types hold one row, its name first and then the four values; the pop-up
        // also lists a second name with no row behind it.
        host.userBays().setRows({{"Mine", "6", "6.5", "40", ""}});
        e.UserBayCombo->AddRow("Mine");
        e.UserBayCombo->AddRow("Deleted");
        e.SystemBayCombo->setListIndex(2);

        e.UserBayCombo->setListIndex(1); // no row behind it
        // A name without a row changes nothing: the fields keep the third built-in type's values
        // and that type stays chosen.
        QCOMPARE(fields(e), (QStringList{"5", "6.58", "48", "6"}));
        QCOMPARE(e.SystemBayCombo->ListIndex(), 2);

        e.UserBayCombo->setListIndex(0);
        // Choosing a real row copies its four values, empty group spacing included, and clears the
        // built-in choice.
        QCOMPARE(fields(e), (QStringList{"6", "6.5", "40", ""}));
        QCOMPARE(e.SystemBayCombo->ListIndex(), -1);
    }

    // A refused field gets back what was last applied; a negative group
    // space (a user type can hold one) is refused like the others.
    void applyIsRefusedYetMarksTheDocumentDirty_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("refusedField");
        QTest::newRow("too many points") << QStringList{"20", "7", "50", "10"}
                                         << " You cannot have a label with more than 48 points across." << 2;
        QTest::newRow("negative group space") << QStringList{"7", "7", "24", "-100"}
                                              << " You cannot have a label with a negative group spacing." << 3;
    }

    void applyIsRefusedYetMarksTheDocumentDirty()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(int, refusedField);
        MessageBoxScript boxes;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        const QStringList applied = settingsRow(e);
        const StripLayout before = stripLayout(e);
        setFields(e, typed);

        // A release anywhere ends the press: the button's release handler.
        e.ToolButtonSmallApply_MouseUp(0, 0);
        QCOMPARE(boxes.texts(), QStringList{message});
        QStringList putBack = typed;
        // Expected fields are what was typed, with only the refused field replaced by its applied
        // value, e.g. 50 points back to the 48 the editor opened with.
        putBack[refusedField] = applied[refusedField];
        QCOMPARE(fields(e), putBack);
        QCOMPARE(stripLayout(e), before);
        QCOMPARE(settingsRow(e), applied);
        // Although nothing was applied, the document is marked dirty and the title says so, while
        // the undo history gains no level.
        QCOMPARE(e.FileIsDirty(), 1);
        QVERIFY(e.windowTitle().endsWith(" *unsaved changes"));
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
        QCOMPARE(e.ToolButtonSmallApply->Backdrop(), "SmallButtonCheckOver");
    }

    void saveOffersTheFieldsAsTheyStand()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        e.SystemBayCombo->setListIndex(1);
        // Values that no check would pass: a malformed height and an empty group spacing.
        setFields(e, {"7.5.5", "6", "19", ""});
        const StripLayout before = stripLayout(e);

        // Each release offers the fields to the host as they stand, so two releases record two
        // identical offers.
        e.ToolButtonSmallSave_MouseUp(0, 0);
        e.ToolButtonSmallSave_MouseUp(0, 0);
        // Unchecked, empty group spacing included; nothing applied or chosen.
        QCOMPARE(host.offered, (QList<QStringList>{{"7.5.5", "6", "19", ""}, {"7.5.5", "6", "19", ""}}));
        QCOMPARE(stripLayout(e), before);
        QCOMPARE(e.SystemBayCombo->ListIndex(), 1);
        // Saving a type leaves the document clean and the built-in choice as it was.
        QCOMPARE(e.FileIsDirty(), 0);
        QCOMPARE(e.ToolButtonSmallSave->Backdrop(), "SmallButtonAddOver");
    }

    void editReadsTheTypesBeforeShowingTheirDialog()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        // Calls made while opening are dropped, so only the Edit button's calls are compared.
        host.calls.clear();
        e.ToolButtonSmallEdit_MouseUp(0, 0);
        // The user types are read before their dialog is shown, in that order.
        QCOMPARE(host.calls, (QStringList{"openUserBays", "showUserBays"}));
        QCOMPARE(e.ToolButtonSmallEdit->Backdrop(), "SmallButtonEditOver");
    }
};

QTEST_MAIN(TestSpacingCommands)
#include "tst_SpacingCommands.moc"
