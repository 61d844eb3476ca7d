#pragma once

#include "editor/form/ColourPaletteControls.h"
#include "editor/form/CurrentCell.h"
#include "editor/form/DebugPanelControls.h"
#include "editor/form/EditorHost.h"
#include "editor/form/FileDropdownControls.h"
#include "editor/form/LabelDragState.h"
#include "editor/form/PatchbayAreaControls.h"
#include "editor/form/PrintOffset.h"
#include "editor/form/SpacingDropdownControls.h"
#include "editor/strips/StripSide.h"
#include "editor/form/ToolbarControls.h"
#include "project/LabelClipboard.h"
#include "project/LabelDocument.h"
#include "project/RecentFiles.h"
#include "project/ValueGrid.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

// The label editor: one object, embedded in the main window as
// ContainerControl11. It holds the editor's state, its controls and every
// command's name, each forwarding to the command unit that holds its
// behaviour (DocumentCommands, FormatCommands, ...; CONTRIBUTING.md has the
// map).
//
// The controls of each area are declared in a struct of their own, which the
// editor inherits. Only the form and those structs name a control: commands
// reach a strip through its StripSide and everything else through the areas'
// typed calls (spacing(), selection(), shownFont(), ...), and the main window
// through the editor's commands.
//
// Start-up: the constructor sets the state and creates the controls shown at
// start (a hidden panel is built the first time it is needed, by its area's
// ensure...()); open() then runs the Open handlers in creation order, then
// Event_Open.
// The main window calls open() once it has placed the editor, so that code in
// those handlers reaches this editor and its window, never a second one.
class ContainerControl1 : public QWidget,
                          public ColourPaletteControls,
                          public PatchbayAreaControls,
                          public ToolbarControls,
                          public SpacingDropdownControls,
                          public DebugPanelControls,
                          public FileDropdownControls
{
    Q_OBJECT
public:
    static constexpr int FormWidth = 1920;
    static constexpr int FormHeight = 1080;

    // The host stays the editor's for its whole life and must outlive it.
    explicit ContainerControl1(EditorHost &host, QWidget *parent = nullptr);
    ~ContainerControl1() override;

    // Runs the controls' Open handlers, then Event_Open. Runs once; a second
    // call does nothing.
    void open();
    bool isOpened() const { return m_opened; }

    // The project document, which the editor owns: the value grid, its undo
    // history and its dirty mark. Every write of the grid goes through it.
    LabelDocument &document() { return m_document; }
    const LabelDocument &document() const { return m_document; }
    const ValueGrid &valueGrid() const { return m_document.grid(); }

    // The label clipboard: what the last Copy took, for Paste. It lasts the
    // whole run, across New and Open.
    LabelClipboard &clipboard() { return m_clipboard; }
    const LabelClipboard &clipboard() const { return m_clipboard; }

    // The import grid: the rows of the file the last Import Label read, for
    // the Import Label dialog. A read that fails leaves it as it was.
    const ValueGrid &importGrid() const { return m_importGrid; }
    void setImportGrid(const ValueGrid &grid) { m_importGrid = grid; }

    // The recent-files list the file drop-down shows.
    RecentFiles &recentFiles() { return m_recentFiles; }
    const RecentFiles &recentFiles() const { return m_recentFiles; }

    // The two label strips of the shown patchbay: side(1) the upper, side(2)
    // the lower; selectedSide() the one GridSelected names, none before the
    // first click in a strip.
    StripSide side(int number);
    std::optional<StripSide> selectedSide();
    // Ends an open in-place edit in either strip, in the cell where it began.
    void commitOpenEdits();
    // The current cell of the selected strip, or none (CurrentCell): a paste
    // that filled the strip to its end leaves none, and only a click, a
    // navigation key, New or Open chooses a cell again. Until then the keys
    // and every command aimed at the current cell do nothing, whatever runs
    // between (a recall, a save, a print).
    bool hasCurrentCell() const { return m_currentCell.isChosen(); }
    std::optional<CellPosition> currentCell() const { return m_currentCell.cell(); }
    // The current cell when the strip has it, else none.
    std::optional<CellPosition> currentCellIn(const StripSide &side) const;
    // Where a navigation key goes on from: the current cell, or with none
    // the cell chosen last.
    CellPosition lastChosenCell() const { return m_currentCell.lastChosen(); }
    void chooseCurrentCell(int row, int column) { m_currentCell.choose(row, column); }
    void leaveNoCurrentCell() { m_currentCell.clear(); }
    // Moves the current cell along its row; with none, nothing moves.
    void moveCurrentColumn(int column) { m_currentCell.moveToColumn(column); }
    // A new or opened project starts on the upper strip's first jack, which
    // takes the keys, with no Shift-clicked range and no label drag,
    // whatever cell the last project left current, or none.
    void startOnFirstCell();
    // The text row a one-row Shift-clicked range covers: the current cell's,
    // where the keys may have moved it since the anchor was clicked; with no
    // current cell, the anchor's.
    int rangeRow() const;
    // What a command aims at: the current cell alone, or also a
    // Shift-clicked range (Colour, Delete, Copy).
    enum class CellAim { CurrentCell, CurrentCellOrRange };
    // Whether there is anything such a command can act on.
    bool hasCellsToActOn(CellAim aim) const;
    // The start that every command aimed at the current cell shares: it ends
    // an open edit, then answers whether the command has anything to act on;
    // only then does it take the undo snapshot. A command told no ends
    // there, with no undo step and no changed mark.
    bool beginCellCommand(CellAim aim);
    // The same start for a command aimed at the current cell alone: it
    // answers the cell it found, the one the command acts on, or none.
    std::optional<CellPosition> beginCurrentCellCommand();
    // Puts a current column that lies past the shown strip's last column back
    // to 0, as an operation that advances it or a narrower layout can leave
    // it: no command may address a column the strip does not have. With no
    // current cell there is nothing to put back.
    void keepCurrentColumnInStrip();
    // Ends the multi-selection: the current cell goes right of its end.
    void endMultiSelection();
    // Both buttons follow the history's undo and redo levels.
    void showUndoRedoState();

    // The program around the editor: its windows and its end.
    EditorHost &host() const { return m_host; }

    // --- Form building -------------------------------------------------------------
    void Layout();
    void CreateControls();

    // --- The container's own Open ---------------------------------------------------
    void Event_Open();

    // --- Commands ------------------------------------------------------------------------
    void EditCurrentCell(int row, int column);
    void SavingFiles();
    void OpeningFiles();
    void SavingAsFiles();
    void PrintFiles();
    void LabelSpacing();
    void LabelLayoutTOValueWindow();
    void Copy();
    void TitleUnsavedChanges();
    void Paste();
    void CenterMerge();
    void Draw();
    void Bold();
    void FontPlus();
    void FontMinus();
    void Help();
    void ColorSelect();
    void NewFile();
    void BeforeClosing();
    void ExitProgram();
    void LabelSpacingTemporary();
    void OpeningTasks();
    void RecallPatchbay();
    void CommitPatchbay();
    void Insert();
    void TempFileUndoMethod();
    void UndoRecallFromTempfile();
    void OpeningFilesFromRecentList();
    void RedoRecallFromTempfile();
    void OpenRecent();
    void RecallPatchbay1();
    void CommitCell();
    void FontSizeChange();
    void CheckIfFontExists();
    void FontChange();
    void PrintPreview();
    void PageSetup();
    // The print preview's offset fields and arrows (PrintCommands).
    QString openPrintOffset(PrintOffset offset);
    void storePrintOffset(PrintOffset offset, const QString &text);
    QString finishPrintOffset(PrintOffset offset, const QString &text);
    int stepPrintOffset(PrintOffset offset, int points);
    void followStoredPrintOffsets();
    void OpenAndConvertFiles();
    void OpeningFilesAfter();
    void Erase();
    void Debug();
    void CopyLabel();
    void ResetUndoRedo();
    void RebuildDropdown();
    void SetDefaultFont();
    void ImportLabel();
    // Copies patchbay fromIndex + 1 of the import grid onto patchbay
    // toIndex + 1 of the project (the Import Label dialog's two choices).
    void ImportCopyLabel(int fromIndex, int toIndex);
    void RecallButton();
    void BoldMultiple();
    void UnBoldMultiple();
    void DrawMultiple();
    void RemoveDrawMultiple();
    void CenterMergeMultiple();
    void EnableDisableMenuItems();
    void V35Check();
    void UnCenterMergeMultiple();
    void Delete();
    void DragDropOutofBounds();

    // --- State ----------------------------------------------------------------------------
    // Shown patchbay and current cell.
    int CurrentBay = 1;            // 1..19
    int CurrentValueRows = 0;      // (CurrentBay - 1) * 50
    int CurrentDisplayedBay = 1;   // pop-up index 0..18 last chosen
    int GridSelected = 0;          // 1 upper strip, 2 lower, 0 none yet
    // The current cell (mRow, mColumn) is private: currentCell().
    int mCurrentColumn = 0;
    bool mEditing = false;         // set when a label edit opens; never read
    int ColorClick = 0;            // colour code 0..6

    // Multi-selection (its range lives in the debug panel's state: selection()).
    int shift = 0;                 // 1 while a multi-selection exists (not the Shift key)
    int RowsSelected = 0;          // text rows it covers: 1 or 2

    // Document and files. A file is held as its native path; empty means no
    // file.
    QString TheFile;
    QString filename;
    // 1 while the project has unsaved changes; the document keeps the mark.
    int FileIsDirty() const { return m_document.isDirty() ? 1 : 0; }
    bool CancelClicked = false;
    int ConvertedFile = 0;
    QString RecentFolderPath;
    QString RecentFileClicked;
    double RecentFileWidth = 500.0;

    // Header of the label clipboard.
    int RowCopied = 0;
    int RowstoPaste = 0;
    int ColumnstoPaste = 0;
    int StartingPoint = 0;
    int GridCopied = 0;

    // Drag and drop.
    int mNewRow = 0;
    int mNewColumn = 0;
    int toColumnDragMultipleStart = 0;
    int toColumnDragMultipleEnd = 0;
    int RowsSelectedDrag = 0;
    LabelDragState labelDrag;

    // Key state, polled by the key timers.
    int Control = 0;               // 1 while Ctrl (Command on the Mac) is held: a drop copies
    int Dragging = 0;              // 1 while Shift is held (not a drag): a drop carries the range

    // Fonts.
    QString DefaultFont = QStringLiteral("Arial");
    int MasterFontCount = 0;

    // Printing: vertical offsets in points of the upper and lower text row;
    // the page setup of the last preview, none before the first.
    qint8 PrintTweakTop = 2;
    qint8 PrintTweakBottom = -2;
    std::optional<QPageLayout> PrinterPageSetup;

    // Strip layout.
    int ColumsCountLabels = 48;
    int GroupSpacingLocation = 0;

    // Panels.
    bool ToolButtonLabelIsClicked = false;
    bool ToolButtonColorsClicked = false;

    // Working values of single operations.
    int toRow = 0;
    int toColumn = 0;
    QString SavedFont;
    int SavedFontsize = 0;
    int CopyBayLabelFrom = 1;
    int CopyBayLabelTo = 1;
    int ColumnsToMerge = 0;

    // Working state of the commands themselves.
    // The answer to the last unsaved-changes question (a button code), 0 when
    // the document was clean and nothing was asked.
    int closingAnswer = 0;
    // Set while LabelSpacing applies the settings row again after refusing
    // an over-long label: a second refusal then ends quietly.
    bool spacingRetry = false;
    // Set while PrintPreview has the sheet drawn after its commit: the
    // preview window's opening, which draws through PrintPreview inside that
    // draw, commits the strips no second time.
    bool previewDrawing = false;
    // Set while a command that lays the shown patchbay out more than once
    // runs (Save: before and after writing): the spacing cautions told so
    // far, each told once.
    std::optional<QStringList> spacingCautionsTold;

signals:
    // Reported by open() as each step has run: the name of each area's
    // controls whose Open handlers ran ("ColourPaletteControls", ...), then
    // "Event_Open". Start-up can be traced and its order checked.
    void opened(const QString &step);

private:
    LabelDocument m_document;
    LabelClipboard m_clipboard;
    ValueGrid m_importGrid = ValueGrid::bareImportGrid();
    RecentFiles m_recentFiles;
    EditorHost &m_host;
    bool m_opened = false;
    CurrentCell m_currentCell;
};
