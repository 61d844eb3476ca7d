// The editor's recall commands: showing the shown patchbay from the value
// grid, storing it back, switching patchbays, and the patchbay pop-ups'
// entries that follow the grid's texts.

#include "editor/commands/RecallCommands.h"

#include "editor/form/ContainerControl1.h"

#include "core/TextNumber.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "project/PatchbayBlock.h"
#include "project/PatchbayEntry.h"
#include "project/ValueGrid.h"

#include <algorithm>
#include <array>

namespace {

using Attribute = StripSide::Attribute;

constexpr int LastTextColumn = 49;    // the strips take columns 0..49 from a block

// The four strip rows of the shown patchbay: both rows of the upper strip,
// then both of the lower one.
struct StripRow {
    StripSide side;
    int row;
};

std::array<StripRow, 4> stripRows(ContainerControl1 &e)
{
    return {{{e.side(1), 0}, {e.side(1), 1}, {e.side(2), 0}, {e.side(2), 1}}};
}

} // namespace

void RecallCommands::RebuildDropdown()
{
    ContainerControl1 &e = m_editor;
    // Entries keep their indexes: only the texts follow the value grid, so
    // each pop-up's selection is put back where it was, quietly: putting it
    // back is no choice of the user's, and the toolbar pop-up's change
    // handler would rebuild the lists again.
    QStringList entries;
    for (int bay = 1; bay <= PatchbayBlock::BayCount; ++bay)
        entries << patchbayEntry(e.valueGrid(), bay);
    e.showCopyLabelEntries(entries);
    entries << copyLabelEntry() << importLabelEntry();
    e.showPatchbayEntries(entries);
}

void RecallCommands::RecallPatchbay()
{
    ContainerControl1 &e = m_editor;
    const int settings = PatchbayBlock::settingsRow(e.CurrentValueRows);
    e.LabelSpacingTemporary();

    // A block shown for the first time takes the current geometry, client
    // name and font.
    if (e.document().Cell(settings, PatchbayBlock::Height).isEmpty()) {
        const StripSpacing spacing = e.spacing();
        e.document().setCell(settings, PatchbayBlock::Height, spacing.height);
        e.document().setCell(settings, PatchbayBlock::Width, spacing.width);
        e.document().setCell(settings, PatchbayBlock::Points, spacing.points);
        e.document().setCell(settings, PatchbayBlock::GroupSpacing, spacing.groupSpacing);
        e.document().setCell(settings, PatchbayBlock::ClientName, e.clientName());
    }
    if (e.document().Cell(settings, PatchbayBlock::Font).isEmpty()) {
        const ShownFont font = e.shownFont();
        e.document().setCell(settings, PatchbayBlock::Font, font.name);
        e.document().setCell(settings, PatchbayBlock::FontSize, font.size);
    }

    recallStrips();

    e.setSpacing(StripSpacing::fromSettingsRow(e.valueGrid(), settings));
    // The title is set below, after the quiet filling of the fields.
    e.showProjectFields(e.document().Cell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName),
                        e.document().Cell(settings, PatchbayBlock::Notes));
    e.showBayCaption(e.CurrentBay);

    e.SavedFont = e.document().Cell(settings, PatchbayBlock::Font);
    // A size the pop-up has no row for shows no selection there: the pop-up
    // never claims a size the label is not drawn at, and never stores one.
    const double storedSize = TextNumber::toNumber(e.document().Cell(settings, PatchbayBlock::FontSize));
    e.SavedFontsize = storedSize > -1000 && storedSize < 1000 ? int(storedSize) : 0;
    e.setShownFont(e.SavedFont, e.SavedFontsize);

    e.LabelLayoutTOValueWindow();
    e.TitleUnsavedChanges();
    e.CheckIfFontExists();
}

void RecallCommands::recallStrips()
{
    ContainerControl1 &e = m_editor;
    const auto rows = stripRows(e);

    for (const StripSide &side : StripSide::both(e)) {
        side.strip().DeleteAllRows();
        side.strip().AddRow(QString());
        side.strip().AddRow(QString());
    }
    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn; ++c)
            r.side.showGridText(r.row, c);

    // "0" means no merge.
    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn; ++c)
            if (r.side.gridText(Attribute::Span, r.row, c) == QLatin1String("0"))
                r.side.setGridText(Attribute::Span, r.row, c, QString());

    // A span below 1 (a text that is no number included), one that starts
    // inside the block before it, or one reaching past the strip's last
    // column merges nothing: a damaged grid is shown, never refused.
    for (const StripRow &r : rows) {
        int coveredTo = -1;
        for (int c = 0; c <= LastTextColumn; ++c) {
            const QString span = r.side.gridText(Attribute::Span, r.row, c);
            if (!span.isEmpty() && c > coveredTo) {
                const double width = TextNumber::toNumber(span);
                if (width >= 1 && c + width <= r.side.strip().ColumnCount()) {
                    r.side.strip().MergeCells(r.row, c, 1, int(width));
                    coveredTo = c + int(width) - 1;
                }
            }
            r.side.strip().setCellAlignment(r.row, c, Align::Centre);
        }
    }

    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn && c < r.side.strip().ColumnCount(); ++c)
            if (r.side.gridText(Attribute::Line, r.row, c) == QLatin1String("1"))
                r.side.strip().setCellBorderLeft(r.row, c, 1, 1, BorderCode::Thick);
    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn && c < r.side.strip().ColumnCount(); ++c)
            if (r.side.gridText(Attribute::Bold, r.row, c) == QLatin1String("1"))
                r.side.strip().setCellBold(r.row, c, true);
}

void RecallCommands::CommitPatchbay()
{
    ContainerControl1 &e = m_editor;
    const int first = e.CurrentValueRows;
    const int settings = PatchbayBlock::settingsRow(first);
    // An open edit ends in the cell where it began, so its text is stored.
    e.commitOpenEdits();
    // The columns the user sees now, before the temporary layout widens the
    // strips.
    const int shownColumns[] = {e.side(1).strip().ColumnCount(), e.side(2).strip().ColumnCount()};
    e.LabelSpacingTemporary();

    // Dissolving the blocks makes every column give its own text. Only the
    // columns the strip has are written back: a column it does not show
    // keeps its text in the grid.
    for (const StripRow &r : stripRows(e)) {
        const int columns = std::min(ValueGrid::LastDataColumn + 1, shownColumns[r.side.number() - 1]);
        for (int c = 0; c < columns && r.row < r.side.strip().ListCount(); ++c) {
            r.side.strip().UnMergeCells(r.row, c);
            r.side.storeStripText(r.row, c);
        }
    }

    // The client name belongs to the project: it goes to the cell every
    // recall shows as well, so a name typed while another patchbay is shown
    // survives the recall below even before the field has lost the focus.
    e.document().setCell(settings, PatchbayBlock::ClientName, e.clientName());
    e.document().setCell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName, e.clientName());
    e.document().setCell(settings, PatchbayBlock::Notes, e.notesCell());

    e.RecallPatchbay();
}

void RecallCommands::RecallPatchbay1()
{
    ContainerControl1 &e = m_editor;
    // Patchbay 1 becomes the shown one, without filling the strips.
    e.setShownBay(1);
    e.CurrentBay = e.shownBay();
    e.CurrentValueRows = (e.CurrentBay - 1) * PatchbayBlock::RowsPerBay;
}

void RecallCommands::RecallButton()
{
    ContainerControl1 &e = m_editor;
    e.CommitPatchbay();
    // Whatever the pop-up reports (no selection, a command row), the shown
    // patchbay stays one of the 19.
    e.CurrentBay = e.shownBay();
    e.CurrentValueRows = e.CurrentBay * PatchbayBlock::RowsPerBay - PatchbayBlock::RowsPerBay;
    e.RecallPatchbay();
    e.ResetUndoRedo();
}
