// The label geometry commands of the editor: the checks on the spacing
// fields, the applied layout and the temporary layout of the strips.

#include "editor/ContainerControl1.h"

#include "editor/Canvas.h"
#include "editor/EditorGeometry.h"
#include "editor/PlainList.h"
#include "core/TextNumber.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/MessageBoxService.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStringList>

#include <array>

namespace {

// Maps a settings column to the toolbar field that edits it. Every column other than Height, Width
// and Points, GroupSpacing included, falls to the gaps field.
QLineEdit *fieldOfSettingsColumn(ContainerControl1 &e, int column)
{
    switch (column) {
    case PatchbayBlock::Height:
        return e.TextFieldHeight;
    case PatchbayBlock::Width:
        return e.TextFieldWidth;
    case PatchbayBlock::Points:
        return e.TextFieldPoints;
    default:
        return e.TextFieldGaps;
    }
}

} // namespace

// Only the height, width and points texts are checked, not the gaps text. When nothing is refused,
// LabelSpacing applies the layout. Otherwise only the refused field is reset, from the value
// grid's settings row, and the other fields keep what was typed.
void ContainerControl1::LabelLayoutTOValueWindow()
{
    const std::optional<LabelGeometry::Refusal> refusal =
        LabelGeometry::checkSpacing(TextFieldHeight->text(), TextFieldWidth->text(), TextFieldPoints->text());
    if (!refusal) {
        LabelSpacing();
        return;
    }
    MessageBoxService::ask(refusal->message, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
    // The refused field gets back what this patchbay last applied.
    fieldOfSettingsColumn(*this, refusal->settingsColumn)
        ->setText(valueGrid().Cell(PatchbayBlock::settingsRow(CurrentValueRows), refusal->settingsColumn));
}

// Computes the layout from the four fields. A layout that fits one patchbay is written to the
// document's settings row and then laid onto the strips. One that does not fit restores all four
// fields from the settings row and runs the check once more. A second failure leaves the document
// and the strips as they were.
void ContainerControl1::LabelSpacing()
{
    const LabelGeometry::Layout layout = LabelGeometry::compute(TextFieldHeight->text(), TextFieldWidth->text(),
                                                                TextFieldPoints->text(), TextFieldGaps->text());
    // With CheckBox1 ticked, four plain boxes come up in turn: the computed length, the width
    // times the pixels per millimetre, the whole number of points, and the group width.
    if (CheckBox1->isChecked()) {
        MessageBoxService::showPlain(TextNumber::fromComputedNumber(layout.length));
        MessageBoxService::showPlain(TextNumber::fromComputedNumber(TextNumber::toNumber(TextFieldWidth->text())
                                                                    * LabelGeometry::PixelsPerMillimetre));
        MessageBoxService::showPlain(QString::number(LabelGeometry::whole(TextNumber::toNumber(TextFieldPoints->text()))));
        MessageBoxService::showPlain(TextNumber::fromComputedNumber(layout.groupWidth));
    }

    const int settings = PatchbayBlock::settingsRow(CurrentValueRows);
    if (!layout.fitsOnePatchbay()) {
        // The settings row itself can be too long (a file may carry any
        // values): its one retry ends here, and the former layout stays.
        if (m_spacingRetry)
            return;
        MessageBoxService::ask(QStringLiteral("The Length of the Label Exceeds a 1U patchbay. Please use smaller "
                                              "numbers or less TT Patch Points."),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        for (int column : {PatchbayBlock::Height, PatchbayBlock::Width, PatchbayBlock::Points,
                           PatchbayBlock::GroupSpacing})
            fieldOfSettingsColumn(*this, column)->setText(valueGrid().Cell(settings, column));
        // The flag is true only for the nested check and goes back to its former value when this
        // call returns. The nested LabelLayoutTOValueWindow may call LabelSpacing again, and there
        // a layout that still does not fit returns at the check above.
        const QScopedValueRollback retry(m_spacingRetry, true);
        LabelLayoutTOValueWindow();
        return;
    }

    // The one write of the geometry into the document.
    for (int column : {PatchbayBlock::Height, PatchbayBlock::Width, PatchbayBlock::Points,
                       PatchbayBlock::GroupSpacing})
        m_document.setCell(settings, column, fieldOfSettingsColumn(*this, column)->text());
    applyStripLayout(layout);
}

// Lays out the strips from the first built-in type's spacing, computed with the extra flag set.
// Unlike LabelSpacing, it writes nothing into the document. The pop-up's selection is cleared
// afterwards.
void ContainerControl1::LabelSpacingTemporary()
{
    // The first built-in type goes into the fields through its pop-up.
    SystemBayCombo->setListIndex(0);
    applyStripLayout(LabelGeometry::compute(TextFieldHeight->text(), TextFieldWidth->text(),
                                            TextFieldPoints->text(), TextFieldGaps->text(), true));
    SystemBayCombo->setListIndex(-1);
}

// All four strips get the same column count, column widths, left edge and width: the left edge is
// the layout's left plus the canvas's x, made whole. Then the two label strips get their height
// and row height. The two jack strips are moved to their tops and emptied.
void ContainerControl1::applyStripLayout(const LabelGeometry::Layout &layout)
{
    const QString columnWidths = layout.columnWidths();
    const int left = LabelGeometry::whole(layout.left + CanvasPatchbay->x());
    const std::array<Listbox *, 4> strips{GridList, GridListPatchPoints, GridList2, GridListPatchPoints2};
    for (Listbox *list : strips) {
        // The count first, so that every column there is takes its width.
        list->setColumnCount(layout.columnCount);
        list->setColumnWidths(columnWidths);
        // Only the left edge and the width change here: the top and the height stay as the strip
        // had them.
        QRect r = localToEditor(list);
        r.moveLeft(left);
        r.setWidth(layout.stripWidth);
        setEditorGeometry(list, r);
    }
    // A layout without a group space leaves GroupSpacingLocation as it was.
    if (layout.groupSpaceSet)
        GroupSpacingLocation = layout.middle;
    for (ListboxModule::ListboxMergable *strip : {GridList, GridList2}) {
        QRect r = localToEditor(strip);
        r.setHeight(layout.labelHeight);
        setEditorGeometry(strip, r);
        strip->setRowHeight(layout.labelRowHeight);
    }
    const std::pair<PlainList *, int> jacks[] = {{GridListPatchPoints, layout.jackTop},
                                                 {GridListPatchPoints2, layout.jackTop2}};
    for (const auto &[jack, top] : jacks) {
        QRect r = localToEditor(jack);
        r.moveTop(top);
        setEditorGeometry(jack, r);
        jack->setRowHeight(LabelGeometry::Layout::JackRowHeight);
        // Each jack strip ends with exactly one row, which is empty.
        jack->DeleteAllRows();
        jack->AddRow(QStringList());
    }
}
