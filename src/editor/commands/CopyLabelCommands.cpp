// The label copies between patchbays. Block rows 0 to 33 in columns 0 to 48
// travel; column 49 and rows 34 to 49 of the target stay. The cells patchbay
// 1 keeps for the whole project (the caption row, the client name, the
// version and the printer's offsets) stay when it is the target.

#include "editor/commands/CopyLabelCommands.h"

#include "editor/form/ContainerControl1.h"
#include "project/LabelFileReader.h"
#include "project/PatchbayBlock.h"

namespace {

constexpr int LastCopiedColumn = 48;

bool isBayIndex(int index) { return index >= 0 && index < PatchbayBlock::BayCount; }

// A cell of patchbay 1 that belongs to the project rather than to its label.
bool isProjectCell(int blockRow, int column)
{
    if (blockRow == PatchbayBlock::CaptionRow)
        return true;
    if (blockRow != PatchbayBlock::SettingsRow)
        return false;
    return column == PatchbayBlock::ClientName || column == PatchbayBlock::Version ||
           column == PatchbayBlock::PrintOffsetTop || column == PatchbayBlock::PrintOffsetBottom;
}

bool isSpanRow(int blockRow)
{
    return blockRow >= PatchbayBlock::MergeSpan && blockRow < PatchbayBlock::MergeSpan + 4;
}

} // namespace

void CopyLabelCommands::CopyLabel()
{
    ContainerControl1 &e = m_editor;
    copyBlock(e.valueGrid(), e.copyLabelFromIndex(), e.copyLabelToIndex(), false);
}

void CopyLabelCommands::ImportCopyLabel(int fromIndex, int toIndex)
{
    ContainerControl1 &e = m_editor;
    // The import grid keeps the file as read; only the copy is upgraded.
    copyBlock(e.importGrid(), fromIndex, toIndex, !LabelFileReader::isCurrentVersion(e.importGrid()));
}

void CopyLabelCommands::copyBlock(const ValueGrid &source, int fromIndex, int toIndex, bool upgradeSpans)
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    if (!isBayIndex(fromIndex) || !isBayIndex(toIndex))
        return;
    // The source may be the project itself: the copy reads what stood
    // before it wrote anything.
    const ValueGrid from = source;

    e.TempFileUndoMethod();
    e.CopyBayLabelFrom = fromIndex * PatchbayBlock::RowsPerBay;
    e.CopyBayLabelTo = toIndex * PatchbayBlock::RowsPerBay;
    for (int column = 0; column <= LastCopiedColumn; ++column) {
        for (int r = 0; r < PatchbayBlock::BlockCopyRows; ++r) {
            if (toIndex == 0 && isProjectCell(r, column))
                continue;
            QString text = from.Cell(e.CopyBayLabelFrom + r, column);
            if (upgradeSpans && isSpanRow(r) && text == QLatin1String("1"))
                text = QStringLiteral("2");
            e.document().setCell(e.CopyBayLabelTo + r, column, text);
        }
    }
    // The patchbay last chosen in the pop-up, and the one on screen, whose
    // strips the next commit would otherwise write back over the copy.
    if (toIndex == e.CurrentDisplayedBay || toIndex == e.CurrentBay - 1)
        e.RecallPatchbay();
    e.TitleUnsavedChanges();
}
