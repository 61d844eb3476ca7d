// The label geometry commands of the editor: the checks on the spacing
// fields, the applied layout and the temporary layout of the strips.

#include "editor/commands/SpacingCommands.h"

#include "editor/form/ContainerControl1.h"

#include "editor/widgets/Canvas.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PlainList.h"
#include "core/TextNumber.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/MessageBoxService.h"
#include "project/PatchbayBlock.h"

#include <QScopedValueRollback>
#include <QStringList>

#include <array>

void SpacingCommands::LabelLayoutTOValueWindow()
{
    ContainerControl1 &e = m_editor;
    const StripSpacing spacing = e.spacing();
    const std::optional<LabelGeometry::Refusal> refusal =
        LabelGeometry::checkSpacing(spacing.height, spacing.width, spacing.points, spacing.groupSpacing);
    if (!refusal) {
        e.LabelSpacing();
        return;
    }
    tellCaution(refusal->message);
    // The refused field gets back what this patchbay last applied.
    e.setSpacingField(refusal->settingsColumn,
                      e.valueGrid().Cell(PatchbayBlock::settingsRow(e.CurrentValueRows), refusal->settingsColumn));
}

void SpacingCommands::LabelSpacing()
{
    ContainerControl1 &e = m_editor;
    const StripSpacing spacing = e.spacing();
    const LabelGeometry::Layout layout =
        LabelGeometry::compute(spacing.height, spacing.width, spacing.points, spacing.groupSpacing);
    if (e.showsLabelMeasurements()) {
        MessageBoxService::showPlain(TextNumber::fromComputedNumber(layout.length));
        MessageBoxService::showPlain(TextNumber::fromComputedNumber(spacing.widthNumber() *
                                                                    LabelGeometry::PixelsPerMillimetre));
        MessageBoxService::showPlain(QString::number(LabelGeometry::whole(spacing.pointsNumber())));
        MessageBoxService::showPlain(TextNumber::fromComputedNumber(layout.groupWidth));
    }

    const int settings = PatchbayBlock::settingsRow(e.CurrentValueRows);
    if (!layout.fitsOnePatchbay()) {
        // The settings row itself can be too long (a file may carry any
        // values): its one retry ends here, and the former layout stays.
        if (e.spacingRetry)
            return;
        tellCaution(QStringLiteral("The Length of the Label Exceeds a 1U patchbay. Please use smaller "
                                   "numbers or less TT Patch Points."));
        e.setSpacing(StripSpacing::fromSettingsRow(e.valueGrid(), settings));
        const QScopedValueRollback retry(e.spacingRetry, true);
        e.LabelLayoutTOValueWindow();
        return;
    }

    // The one write of the geometry into the document.
    for (int column : {PatchbayBlock::Height, PatchbayBlock::Width, PatchbayBlock::Points,
                       PatchbayBlock::GroupSpacing})
        e.document().setCell(settings, column, spacing.text(column));
    applyStripLayout(layout);
    // A narrower strip may have lost the current column.
    e.keepCurrentColumnInStrip();
}

void SpacingCommands::tellCaution(const QString &text)
{
    std::optional<QStringList> &told = m_editor.spacingCautionsTold;
    if (told) {
        if (told->contains(text))
            return;
        told->append(text);
    }
    MessageBoxService::ask(text, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
}

void SpacingCommands::LabelSpacingTemporary()
{
    ContainerControl1 &e = m_editor;
    // The first built-in type goes into the fields through its pop-up, also
    // when the pop-up shows it already and the fields hold something else.
    e.chooseFirstSystemType();
    const StripSpacing spacing = e.spacing();
    applyStripLayout(
        LabelGeometry::compute(spacing.height, spacing.width, spacing.points, spacing.groupSpacing, true));
    e.clearSystemTypeChoice();
}

void SpacingCommands::applyStripLayout(const LabelGeometry::Layout &layout)
{
    ContainerControl1 &e = m_editor;
    const QString columnWidths = layout.columnWidths();
    const int left = LabelGeometry::whole(layout.left + e.labelAreaLeft());
    const auto sides = StripSide::both(e);
    for (const StripSide &side : sides) {
        for (Listbox *list : std::array<Listbox *, 2>{&side.strip(), &side.jackStrip()}) {
            // The count first, so that every column there is takes its width.
            list->setColumnCount(layout.columnCount);
            list->setColumnWidths(columnWidths);
            QRect r = localToEditor(list);
            r.moveLeft(left);
            r.setWidth(layout.stripWidth);
            setEditorGeometry(list, r);
        }
    }
    if (layout.groupSpaceSet)
        e.GroupSpacingLocation = layout.middle;
    for (const StripSide &side : sides) {
        ListboxModule::ListboxMergable &strip = side.strip();
        QRect r = localToEditor(&strip);
        r.setHeight(layout.labelHeight);
        setEditorGeometry(&strip, r);
        strip.setRowHeight(layout.labelRowHeight);
    }
    for (const StripSide &side : sides) {
        PlainList &jack = side.jackStrip();
        QRect r = localToEditor(&jack);
        r.moveTop(side.number() == 1 ? layout.jackTop : layout.jackTop2);
        setEditorGeometry(&jack, r);
        jack.setRowHeight(LabelGeometry::Layout::JackRowHeight);
        jack.DeleteAllRows();
        jack.AddRow(QStringList());
    }
}
