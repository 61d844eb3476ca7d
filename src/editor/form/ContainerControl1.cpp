/*
 * Implements the editor form: a fixed-size widget that builds its control groups in one order,
 * opens them once, and hands each command to a command object made for that single call. The
 * command objects take the editor by reference and are dropped when the call returns, so anything
 * a command needs between calls lives in the editor's own fields, such as GridSelected, shift and
 * the selection. The helpers here decide which strip and cell a command aims at, and they start a
 * cell command by committing open edits first. The destructor takes the form apart in a fixed
 * order, so no handler runs against half-destroyed state.
 */
#include "editor/form/ContainerControl1.h"

#include "editor/commands/ClipboardCommands.h"
#include "editor/commands/CopyLabelCommands.h"
#include "editor/commands/DeleteCommand.h"
#include "editor/commands/DocumentCommands.h"
#include "editor/commands/DragDropCommands.h"
#include "editor/commands/EditingCommands.h"
#include "editor/commands/FontCommands.h"
#include "editor/commands/FormatCommands.h"
#include "editor/commands/HistoryCommands.h"
#include "editor/commands/ImportLabelCommand.h"
#include "editor/commands/InsertCommand.h"
#include "editor/commands/MergeCommands.h"
#include "editor/commands/OpenCommands.h"
#include "editor/commands/PrintCommands.h"
#include "editor/commands/RecallCommands.h"
#include "editor/commands/SelectionCommands.h"
#include "editor/commands/SpacingCommands.h"

#include "editor/widgets/Canvas.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/PlainList.h"
#include "editor/widgets/ImportValueWindow.h"
#include "editor/widgets/PasteWindow.h"
#include "editor/widgets/UndoRedoWindow.h"
#include "editor/widgets/ValueWindow.h"
#include "core/TextNumber.h"
#include "core/Version.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/CellCodes.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <cmath>

ContainerControl1::ContainerControl1(EditorHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    // Layout runs first, so the controls are created inside a form that already has its fixed
    // size.
    setObjectName(QStringLiteral("ContainerControl1"));
    Layout();
    CreateControls();
}

ContainerControl1::~ContainerControl1()
{
    // No list, edit field, pop-up, surface or picture button reaches the
    // editor while it goes.
    for (Listbox *list : findChildren<Listbox *>())
        list->clearHandlers();
    // findChildren searches the whole tree by default, so these loops also reach controls nested
    // inside canvases and the lazily built panels.
    for (ListboxModule::MergedLBEF *field : findChildren<ListboxModule::MergedLBEF *>())
        field->clearHandlers();
    for (PopupMenu *popup : findChildren<PopupMenu *>())
        popup->clearHandlers();
    for (Canvas *canvas : findChildren<Canvas *>())
        canvas->clearHandlers();
    for (PictureButton *button : findChildren<PictureButton *>())
        button->clearHandlers();
    // A value view still showing this editor's grid must not outlive it.
    if (ValueWindow *view = ValueWindow::existing(); view && view->grid() == &m_document.grid())
        view->setGrid(nullptr);
    // The same check applies to the import, paste and undo views: each is detached only while it
    // still shows this editor's own object, so a view showing another editor's object is left
    // alone.
    if (ImportValueWindow *view = ImportValueWindow::existing(); view && view->grid() == &m_importGrid)
        view->setGrid(nullptr);
    if (PasteWindow *view = PasteWindow::existing(); view && view->clipboard() == &m_clipboard)
        view->setClipboard(nullptr);
    if (UndoRedoWindow *view = UndoRedoWindow::existing(); view && view->history() == &m_document.history())
        view->setHistory(nullptr);
    // A field with the focus ends its edit now, while every control is
    // whole, and not half destroyed inside its own destructor.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    // The controls go next, while the state their handlers reach is still
    // whole; left to QWidget, they would go after the grid and the control
    // structs.
    while (!children().isEmpty())
        delete children().constFirst();
}

void ContainerControl1::Layout()
{
    // A fixed form: a window smaller than the editor shows only its top-left
    // part.
    setFixedSize(FormWidth, FormHeight);
    setAutoFillBackground(false);
    // The form takes no focus and paints no background of its own, so keys and painting are left
    // to its controls.
    setFocusPolicy(Qt::NoFocus);
}

void ContainerControl1::CreateControls()
{
    // The strip under the toolbar, where the copy-label panel and the colour
    // palette open, comes first.
    createColourPaletteControls(*this);
    // In Qt a later sibling stacks above earlier ones, so each group created here lies above every
    // group created before it.
    createPatchbayAreaControls(*this);
    createToolbarControls(*this);
    createSpacingDropdownControls(*this);
    createDebugPanelControls(*this);
    createKeyTimers(*this);
    createFileDropdownControls(*this);
    // The debug prompt is the editor's last control.
    createDebugPrompt(*this);
}

void ContainerControl1::open()
{
    // A second call returns at once, so each group's Open step and its signal happen only once per
    // editor.
    if (m_opened)
        return;
    m_opened = true;
    openColourPaletteControls();
    emit opened(QStringLiteral("ColourPaletteControls"));
    openPatchbayAreaControls();
    emit opened(QStringLiteral("PatchbayAreaControls"));
    openToolbarControls();
    emit opened(QStringLiteral("ToolbarControls"));
    // SpacingDropdownControls has no Open step but still reports, so a listener gets one signal
    // for each named group.
    emit opened(QStringLiteral("SpacingDropdownControls"));
    openDebugPanelControls();
    emit opened(QStringLiteral("DebugPanelControls"));
    openFileDropdownControls();
    emit opened(QStringLiteral("FileDropdownControls"));
    // Event_Open runs after every group is open, so OpeningTasks starts with all controls built
    // and opened.
    Event_Open();
    emit opened(QStringLiteral("Event_Open"));
}

void ContainerControl1::Event_Open()
{
    OpeningTasks();
}

// A StripSide is a value built from the editor and a strip number; no strip object is stored here.
StripSide ContainerControl1::side(int number) { return StripSide(*this, number); }

std::optional<StripSide> ContainerControl1::selectedSide()
{
    // Only 1 and 2 name a strip; any other GridSelected, such as 0, means no strip is selected.
    if (GridSelected != 1 && GridSelected != 2)
        return std::nullopt;
    return side(GridSelected);
}

void ContainerControl1::commitOpenEdits()
{
    // Both strips commit, whichever one is selected, so a pending edit in either field is
    // committed before a command goes on.
    for (const StripSide &side : StripSide::both(*this))
        side.strip().CommitEdit();
}

std::optional<CellPosition> ContainerControl1::currentCellIn(const StripSide &side) const
{
    const std::optional<CellPosition> cell = currentCell();
    // A current cell that this side does not have gives none, so a command on one strip ignores
    // the other strip's current cell.
    if (cell && side.hasCell(cell->row, cell->column))
        return cell;
    return std::nullopt;
}

void ContainerControl1::startOnFirstCell()
{
    // A drag of the last project, or its drop waiting for the drag to end,
    // would land in this one.
    labelDrag = LabelDragState();
    RowsSelectedDrag = 0;
    GridSelected = 1;
    chooseCurrentCell(0, 0);
    clearSelection();
    shift = 0;
    // Runs after all the resets, so the menu items follow strip 1, cell (0, 0), no selection and
    // shift 0.
    EnableDisableMenuItems();
    // The keys go where the current cell is shown, so that the first key
    // typed starts its label.
    GridList->setFocus(Qt::OtherFocusReason);
}

int ContainerControl1::rangeRow() const
{
    const std::optional<CellPosition> cell = currentCell();
    // Without a current cell, the anchor row of the selection stands in.
    return cell ? cell->row : selection().anchorRow;
}

bool ContainerControl1::hasCellsToActOn(CellAim aim) const
{
    // A current cell always suffices; without one, only a range command with a multi-selection
    // (shift 1) goes on. Example: no current cell and shift 1 gives true for CurrentCellOrRange
    // and false for CurrentCell.
    return hasCurrentCell() || (aim == CellAim::CurrentCellOrRange && shift == 1);
}

bool ContainerControl1::beginCellCommand(CellAim aim)
{
    // Edits are committed before the check, so they are committed even when the command then has
    // nothing to act on.
    commitOpenEdits();
    if (!hasCellsToActOn(aim))
        return false;
    // Reached only when there are cells to act on; a declined command never calls
    // TempFileUndoMethod.
    TempFileUndoMethod();
    return true;
}

std::optional<CellPosition> ContainerControl1::beginCurrentCellCommand()
{
    // A declined command gives none; otherwise the CurrentCell aim has already required a current
    // cell.
    return beginCellCommand(CellAim::CurrentCell) ? currentCell() : std::nullopt;
}

void ContainerControl1::keepCurrentColumnInStrip()
{
    const std::optional<CellPosition> cell = currentCell();
    if (!cell)
        return;
    const std::optional<StripSide> shown = selectedSide();
    // The column count comes from the selected strip, or from GridList when no strip is selected.
    const int columns = (shown ? shown->strip() : *GridList).ColumnCount();
    // Valid columns are 0 to count − 1. Example: column 12 in a 10-column strip moves to 0. With
    // no columns at all, every column is out of range and also moves to 0.
    if (cell->column < 0 || cell->column > columns - 1)
        moveCurrentColumn(0);
}

// Each forwarder builds its command object afresh on *this and drops it after the call, so no
// command state survives from one call to the next.
void ContainerControl1::endMultiSelection() { SelectionCommands(*this).endMultiSelection(); }
void ContainerControl1::showUndoRedoState() { HistoryCommands(*this).showUndoRedoState(); }

// --- Commands: each lives in its command unit --------------------------------------------------

void ContainerControl1::TitleUnsavedChanges() { DocumentCommands(*this).TitleUnsavedChanges(); }
void ContainerControl1::RebuildDropdown() { RecallCommands(*this).RebuildDropdown(); }
void ContainerControl1::RecallPatchbay() { RecallCommands(*this).RecallPatchbay(); }
void ContainerControl1::CommitPatchbay() { RecallCommands(*this).CommitPatchbay(); }
void ContainerControl1::RecallPatchbay1() { RecallCommands(*this).RecallPatchbay1(); }
void ContainerControl1::RecallButton() { RecallCommands(*this).RecallButton(); }
void ContainerControl1::TempFileUndoMethod() { HistoryCommands(*this).TempFileUndoMethod(); }
void ContainerControl1::UndoRecallFromTempfile() { HistoryCommands(*this).UndoRecallFromTempfile(); }
void ContainerControl1::RedoRecallFromTempfile() { HistoryCommands(*this).RedoRecallFromTempfile(); }
void ContainerControl1::ResetUndoRedo() { HistoryCommands(*this).ResetUndoRedo(); }
void ContainerControl1::OpenRecent() { DocumentCommands(*this).OpenRecent(); }
void ContainerControl1::OpeningTasks() { DocumentCommands(*this).OpeningTasks(); }
void ContainerControl1::SavingFiles() { DocumentCommands(*this).SavingFiles(); }
void ContainerControl1::SavingAsFiles() { DocumentCommands(*this).SavingAsFiles(); }
void ContainerControl1::BeforeClosing() { DocumentCommands(*this).BeforeClosing(); }
void ContainerControl1::NewFile() { DocumentCommands(*this).NewFile(); }
void ContainerControl1::ExitProgram() { DocumentCommands(*this).ExitProgram(); }

void ContainerControl1::OpeningFiles() { OpenCommands(*this).OpeningFiles(); }
void ContainerControl1::OpeningFilesFromRecentList() { OpenCommands(*this).OpeningFilesFromRecentList(); }
void ContainerControl1::OpenAndConvertFiles() { OpenCommands(*this).OpenAndConvertFiles(); }
void ContainerControl1::V35Check() { OpenCommands(*this).V35Check(); }
void ContainerControl1::OpeningFilesAfter() { OpenCommands(*this).OpeningFilesAfter(); }

void ContainerControl1::LabelLayoutTOValueWindow() { SpacingCommands(*this).LabelLayoutTOValueWindow(); }
void ContainerControl1::LabelSpacing() { SpacingCommands(*this).LabelSpacing(); }
void ContainerControl1::LabelSpacingTemporary() { SpacingCommands(*this).LabelSpacingTemporary(); }

void ContainerControl1::Insert() { InsertCommand(*this).Insert(); }

void ContainerControl1::FontSizeChange() { FontCommands(*this).FontSizeChange(); }
void ContainerControl1::FontChange() { FontCommands(*this).FontChange(); }
void ContainerControl1::SetDefaultFont() { FontCommands(*this).SetDefaultFont(); }
void ContainerControl1::FontPlus() { FontCommands(*this).FontPlus(); }
void ContainerControl1::FontMinus() { FontCommands(*this).FontMinus(); }
void ContainerControl1::CheckIfFontExists() { FontCommands(*this).CheckIfFontExists(); }

void ContainerControl1::EnableDisableMenuItems() { SelectionCommands(*this).EnableDisableMenuItems(); }

void ContainerControl1::EditCurrentCell(int row, int column) { EditingCommands(*this).EditCurrentCell(row, column); }
void ContainerControl1::CommitCell() { EditingCommands(*this).CommitCell(); }

void ContainerControl1::CenterMerge() { MergeCommands(*this).CenterMerge(); }
void ContainerControl1::Draw() { FormatCommands(*this).Draw(); }
void ContainerControl1::Bold() { FormatCommands(*this).Bold(); }
void ContainerControl1::ColorSelect() { FormatCommands(*this).ColorSelect(); }
void ContainerControl1::Erase() { MergeCommands(*this).Erase(); }
void ContainerControl1::BoldMultiple() { FormatCommands(*this).BoldMultiple(); }
void ContainerControl1::UnBoldMultiple() { FormatCommands(*this).UnBoldMultiple(); }
void ContainerControl1::DrawMultiple() { FormatCommands(*this).DrawMultiple(); }
void ContainerControl1::RemoveDrawMultiple() { FormatCommands(*this).RemoveDrawMultiple(); }
void ContainerControl1::CenterMergeMultiple() { MergeCommands(*this).CenterMergeMultiple(); }
void ContainerControl1::UnCenterMergeMultiple() { MergeCommands(*this).UnCenterMergeMultiple(); }
void ContainerControl1::Delete() { DeleteCommand(*this).Delete(); }

void ContainerControl1::Copy() { ClipboardCommands(*this).Copy(); }
void ContainerControl1::Paste() { ClipboardCommands(*this).Paste(); }
void ContainerControl1::CopyLabel() { CopyLabelCommands(*this).CopyLabel(); }
// Unlike CopyLabel, which takes no arguments, this passes both patchbay indexes to the command.
void ContainerControl1::ImportCopyLabel(int fromIndex, int toIndex)
{
    CopyLabelCommands(*this).ImportCopyLabel(fromIndex, toIndex);
}
void ContainerControl1::ImportLabel() { ImportLabelCommand(*this).ImportLabel(); }

void ContainerControl1::DragDropOutofBounds() { DragDropCommands(*this).DragDropOutofBounds(); }

void ContainerControl1::PrintFiles() { PrintCommands(*this).PrintFiles(); }
void ContainerControl1::PrintPreview() { PrintCommands(*this).PrintPreview(); }
void ContainerControl1::PageSetup() { PrintCommands(*this).PageSetup(); }
// The print-offset calls pass their PrintOffset and text straight through and return
// PrintCommands' result unchanged.
QString ContainerControl1::openPrintOffset(PrintOffset offset) { return PrintCommands(*this).openPrintOffset(offset); }
void ContainerControl1::storePrintOffset(PrintOffset offset, const QString &text)
{
    PrintCommands(*this).storePrintOffset(offset, text);
}
QString ContainerControl1::finishPrintOffset(PrintOffset offset, const QString &text)
{
    return PrintCommands(*this).finishPrintOffset(offset, text);
}
int ContainerControl1::stepPrintOffset(PrintOffset offset, int points)
{
    return PrintCommands(*this).stepPrintOffset(offset, points);
}
void ContainerControl1::followStoredPrintOffsets() { PrintCommands(*this).followStoredPrintOffsets(); }

// Help goes to the host given to the constructor, not to a command object.
void ContainerControl1::Help() { m_host.showHelp(); }
// Debug only toggles the debug panel; no command object is made.
void ContainerControl1::Debug() { toggleDebugPanel(); }
