#include "editor/commands/PrintCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "platform/MessageBoxService.h"
#include "project/CellText.h"
#include "project/LabelGeometry.h"
#include "project/PatchbayBlock.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

namespace {

// The offsets are single bytes: a value out of their range stops at its end
// instead of wrapping round to the other side of the page.
qint8 clampedOffset(int value)
{
    return qint8(std::clamp<int>(value, std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max()));
}

// The offset a field's text sets: its whole number, held to the range.
qint8 offsetOfText(const QString &text)
{
    return clampedOffset(LabelGeometry::whole(TextNumber::toNumber(text)));
}

// The cell that stores an offset: in patchbay 1's settings row, one pair for
// the whole project whichever patchbay is shown.
int offsetColumn(PrintOffset offset)
{
    return offset == PrintOffset::Top ? PatchbayBlock::PrintOffsetTop : PatchbayBlock::PrintOffsetBottom;
}

int defaultOffset(PrintOffset offset) { return offset == PrintOffset::Top ? 2 : -2; }

} // namespace

void PrintCommands::PrintFiles()
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    // The print layer runs the dialog, draws the sheet and sends the job
    // before anything below can show a message over it.
    const PrintResult result = e.host().printLabelSheet(e);
    if (result.outcome == PrintResult::Outcome::Failed)
        MessageBoxService::ask(result.failure, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
    if (!result.drawn)
        return;
    e.LabelSpacingTemporary();
    e.RecallPatchbay();
}

void PrintCommands::PrintPreview()
{
    ContainerControl1 &e = m_editor;
    // The sheet shows what the strips hold now, so they go to the grid
    // first; the recall that ends the commit marks the document. A window
    // built by this draw opens by drawing through here again: the strips
    // were committed a moment ago, and a second commit would only run the
    // recall's checks again, with their cautions.
    if (!e.previewDrawing)
        e.CommitPatchbay();
    const QScopedValueRollback drawing(e.previewDrawing, true);
    e.host().drawPrintPreview(e);
}

void PrintCommands::PageSetup()
{
    m_editor.PrinterPageSetup = m_editor.host().choosePageSetup();
}

QString PrintCommands::openPrintOffset(PrintOffset offset)
{
    LabelDocument &document = m_editor.document();
    const int row = PatchbayBlock::ProjectRow;
    const int column = offsetColumn(offset);
    const QString stored = document.Cell(row, column);
    // Not the user's change, so no undo step: the opening only gives the
    // offset the text it stands for.
    const QString text = openedOffsetText(offset, stored);
    if (text != stored)
        document.setCell(row, column, text);
    return text;
}

void PrintCommands::storePrintOffset(PrintOffset offset, const QString &text)
{
    offsetValue(offset) = offsetOfText(text);
    // The field's own echo of a text already stored (the opening, a finish)
    // is no change and takes no step.
    LabelDocument &document = m_editor.document();
    const int row = PatchbayBlock::ProjectRow;
    const int column = offsetColumn(offset);
    if (document.Cell(row, column) == text)
        return;
    if (document.typeCell(row, column, text))
        m_editor.showUndoRedoState();
}

QString PrintCommands::finishPrintOffset(PrintOffset offset, const QString &text)
{
    // A text that stays was stored as it changed; a settled one joins the
    // step of the typing it ends. Like every cell, the offset keeps no
    // blanks at its ends.
    const QString settled = settledOffsetText(CellText::trimmed(text));
    if (settled != text)
        storePrintOffset(offset, settled);
    m_editor.document().endTyping();
    return settled;
}

void PrintCommands::followStoredPrintOffsets()
{
    const LabelDocument &document = m_editor.document();
    for (PrintOffset offset : {PrintOffset::Top, PrintOffset::Bottom}) {
        const QString stored = document.Cell(PatchbayBlock::ProjectRow, offsetColumn(offset));
        offsetValue(offset) = offsetOfText(openedOffsetText(offset, stored));
    }
}

QString PrintCommands::openedOffsetText(PrintOffset offset, const QString &stored)
{
    // An empty cell takes the default; a file may hold an offset the sheet
    // cannot use as written ("300").
    return settledOffsetText(stored.isEmpty() ? TextNumber::fromNumber(defaultOffset(offset)) : stored);
}

QString PrintCommands::settledOffsetText(const QString &text)
{
    // Only a number the sheet would print otherwise is rewritten: one out of
    // range or with a fraction. A text that is no number reads as 0 and says
    // nothing else, so it stays, as do "-" and "1." on their way to a number.
    const qint8 used = offsetOfText(text);
    return TextNumber::toNumber(text) == used ? text : TextNumber::fromNumber(used);
}

int PrintCommands::stepPrintOffset(PrintOffset offset, int points)
{
    qint8 &value = offsetValue(offset);
    value = clampedOffset(value + points);
    return value;
}

qint8 &PrintCommands::offsetValue(PrintOffset offset)
{
    return offset == PrintOffset::Top ? m_editor.PrintTweakTop : m_editor.PrintTweakBottom;
}
