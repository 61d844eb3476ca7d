// The editor's document commands: the dirty mark and the window title,
// showing and storing the shown patchbay, switching patchbays, undo and redo,
// the recent-files list, start-up, saving, and New and Exit with the
// unsaved-changes question.

#include "editor/ContainerControl1.h"

#include "core/TextNumber.h"
#include "core/Version.h"
#include "editor/Canvas.h"
#include "editor/EditorGeometry.h"
#include "editor/PictureButton.h"
#include "editor/PictureConstants.h"
#include "editor/RecentFilesList.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/FieldTextRule.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxService.h"
#include "platform/PopupMenu.h"
#include "project/LabelFileWriter.h"
#include "project/PatchbayBlock.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextOption>

#include <algorithm>

using ListboxModule::ListboxMergable;

namespace {

const QString UnsavedSuffix = QStringLiteral(" *unsaved changes");
const QString CouldNotCreate = QStringLiteral("The file could not be created!");
const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");
// Only label files: a project saved under another type could not be found
// by Open, which lists label files alone.
const QString LabelFileFilter = QStringLiteral("Label File (*.lbl)");

constexpr int FontSizeRowOffset = 6; // ComboFontSize row 0 is "6"
constexpr int DefaultFontSizeRow = 4; // "10"
constexpr int LastTextColumn = 49;    // the strips take columns 0..49 from a block
constexpr int LastDataColumn = 48;    // the commit writes back columns 0..48

// Qt lays out a word wider than the notes field, broken "between words or
// anywhere", in time that grows with the square of its length: a file whose
// notes hold a word of a few hundred thousand letters would hold the program
// up for minutes. Notes with so long a word break anywhere, which takes no
// time; all others keep breaking between words.
constexpr qsizetype LongestWordBrokenBetweenWords = 10000;

QTextOption::WrapMode notesWrapMode(const QString &notes)
{
    qsizetype run = 0;
    for (const QChar c : notes) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongestWordBrokenBetweenWords)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QString startTitle()
{
    return QStringLiteral("Ombix Version ") + QLatin1String(ProgramVersion);
}

// Strip row r of strip s reads block row base + 2(s-1) + r.
struct StripRow {
    ListboxMergable *strip;
    int stripNumber;
    int row;
};

} // namespace

// --- Dirty state and window title ------------------------------------------------------------

void ContainerControl1::TitleUnsavedChanges()
{
    RebuildDropdown();
    window()->setWindowTitle(TheFile.isEmpty() ? QStringLiteral("Ombix") + UnsavedSuffix
                                               : QFileInfo(TheFile).fileName() + UnsavedSuffix);
    FileIsDirty = 1;
    m_document.markDirty();
}

// --- Showing and storing the shown patchbay -----------------------------------------------------

void ContainerControl1::RecallPatchbay()
{
    const int settings = PatchbayBlock::settingsRow(CurrentValueRows);
    LabelSpacingTemporary();

    // A block shown for the first time takes the current geometry, client
    // name and font.
    if (m_document.Cell(settings, PatchbayBlock::Height).isEmpty()) {
        setGridCell(settings, PatchbayBlock::Height, TextFieldHeight->text());
        setGridCell(settings, PatchbayBlock::Width, TextFieldWidth->text());
        setGridCell(settings, PatchbayBlock::Points, TextFieldPoints->text());
        setGridCell(settings, PatchbayBlock::GroupSpacing, TextFieldGaps->text());
        setGridCell(settings, PatchbayBlock::ClientName, TextClientName->text());
    }
    if (m_document.Cell(settings, PatchbayBlock::Font).isEmpty()) {
        setGridCell(settings, PatchbayBlock::Font, LabelCurrentFont->text());
        setGridCell(settings, PatchbayBlock::FontSize, LabelCurrentFontPoint->text());
    }

    recallStrips();

    TextFieldHeight->setText(m_document.Cell(settings, PatchbayBlock::Height));
    TextFieldWidth->setText(m_document.Cell(settings, PatchbayBlock::Width));
    TextFieldPoints->setText(m_document.Cell(settings, PatchbayBlock::Points));
    TextFieldGaps->setText(m_document.Cell(settings, PatchbayBlock::GroupSpacing));
    {
        // Filling the fields is no typing: their change handlers stay quiet
        // (the title is set below all the same).
        const QSignalBlocker quietName(TextClientName);
        const QSignalBlocker quietNotes(TextPatchbayNotes);
        TextClientName->setText(m_document.Cell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName));
        const QString notes = FieldTextRule::cellToLines(m_document.Cell(settings, PatchbayBlock::Notes));
        // Emptied first, so that the old notes are not laid out again under
        // the new notes' wrap mode.
        TextPatchbayNotes->clear();
        TextPatchbayNotes->setWordWrapMode(notesWrapMode(notes));
        TextPatchbayNotes->setPlainText(notes);
    }
    LabelCurrentBay->setText(QStringLiteral("Patchbay %1").arg(CurrentBay));

    SavedFont = m_document.Cell(settings, PatchbayBlock::Font);
    LabelCurrentFont->setText(SavedFont);
    GridList->setTextFont(SavedFont);
    GridList2->setTextFont(SavedFont);

    // A size the pop-up has no row for leaves its selection alone, so that it
    // never stores a size it does not show.
    const double storedSize = TextNumber::toNumber(m_document.Cell(settings, PatchbayBlock::FontSize));
    SavedFontsize = storedSize > -1000 && storedSize < 1000 ? int(storedSize) : 0;
    GridList->setTextSize(SavedFontsize);
    GridList2->setTextSize(SavedFontsize);
    LabelCurrentFontPoint->setText(QString::number(SavedFontsize));
    const int sizeRow = SavedFontsize - FontSizeRowOffset;
    if (sizeRow >= 0 && sizeRow < ComboFontSize->ListCount())
        ComboFontSize->setListIndex(sizeRow);
    // The strips draw 3 larger than the stored size, as after the font-size
    // command, whether or not the pop-up's selection changed.
    GridList->setTextSize(SavedFontsize + 3);
    GridList2->setTextSize(SavedFontsize + 3);

    LabelLayoutTOValueWindow();
    TitleUnsavedChanges();
    CheckIfFontExists();
}

void ContainerControl1::recallStrips()
{
    const int first = CurrentValueRows;
    const StripRow rows[] = {{GridList, 1, 0}, {GridList, 1, 1}, {GridList2, 2, 0}, {GridList2, 2, 1}};

    for (ListboxMergable *strip : {GridList, GridList2}) {
        strip->DeleteAllRows();
        strip->AddRow(QString());
        strip->AddRow(QString());
    }
    for (const StripRow &r : rows)
        for (int c = 0; c <= LastTextColumn; ++c)
            r.strip->setCell(r.row, c,
                             m_document.Cell(PatchbayBlock::row(first, PatchbayBlock::LabelText, r.stripNumber, r.row), c));

    // "0" means no merge.
    for (const StripRow &r : rows) {
        const int spanRow = PatchbayBlock::row(first, PatchbayBlock::MergeSpan, r.stripNumber, r.row);
        for (int c = 0; c <= LastTextColumn; ++c)
            if (m_document.Cell(spanRow, c) == QLatin1String("0"))
                setGridCell(spanRow, c, QString());
    }

    // A span below 1 (a text that is no number included), one that starts
    // inside the block before it, or one reaching past the strip's last
    // column merges nothing: a damaged grid is shown, never refused.
    for (const StripRow &r : rows) {
        const int spanRow = PatchbayBlock::row(first, PatchbayBlock::MergeSpan, r.stripNumber, r.row);
        int coveredTo = -1;
        for (int c = 0; c <= LastTextColumn; ++c) {
            const QString span = m_document.Cell(spanRow, c);
            if (!span.isEmpty() && c > coveredTo) {
                const double width = TextNumber::toNumber(span);
                if (width >= 1 && c + width <= r.strip->ColumnCount()) {
                    r.strip->MergeCells(r.row, c, 1, int(width));
                    coveredTo = c + int(width) - 1;
                }
            }
            r.strip->setCellAlignment(r.row, c, Align::Centre);
        }
    }

    for (const StripRow &r : rows) {
        const int lineRow = PatchbayBlock::row(first, PatchbayBlock::DrawnLine, r.stripNumber, r.row);
        for (int c = 0; c <= LastTextColumn && c < r.strip->ColumnCount(); ++c)
            if (m_document.Cell(lineRow, c) == QLatin1String("1"))
                r.strip->setCellBorderLeft(r.row, c, 1, 1, BorderCode::Thick);
    }
    for (const StripRow &r : rows) {
        const int boldRow = PatchbayBlock::row(first, PatchbayBlock::Bold, r.stripNumber, r.row);
        for (int c = 0; c <= LastTextColumn && c < r.strip->ColumnCount(); ++c)
            if (m_document.Cell(boldRow, c) == QLatin1String("1"))
                r.strip->setCellBold(r.row, c, true);
    }
}

void ContainerControl1::CommitPatchbay()
{
    const int first = CurrentValueRows;
    const int settings = PatchbayBlock::settingsRow(first);
    // An open edit ends in the cell where it began, so its text is stored.
    GridList->CommitEdit();
    GridList2->CommitEdit();
    // The columns the user sees now, before the temporary layout widens the
    // strips.
    const int shownColumns[] = {GridList->ColumnCount(), GridList2->ColumnCount()};
    LabelSpacingTemporary();

    // Dissolving the blocks makes every column give its own text. Only the
    // columns the strip has are written back: a column it does not show
    // keeps its text in the grid.
    const StripRow rows[] = {{GridList, 1, 0}, {GridList, 1, 1}, {GridList2, 2, 0}, {GridList2, 2, 1}};
    for (const StripRow &r : rows) {
        const int textRow = PatchbayBlock::row(first, PatchbayBlock::LabelText, r.stripNumber, r.row);
        const int columns = std::min(LastDataColumn + 1, shownColumns[r.stripNumber - 1]);
        for (int c = 0; c < columns && r.row < r.strip->ListCount(); ++c) {
            r.strip->UnMergeCells(r.row, c);
            setGridCell(textRow, c, r.strip->Cell(r.row, c));
        }
    }

    // The client name belongs to the project: it goes to the cell every
    // recall shows as well, so a name typed while another patchbay is shown
    // survives the recall below even before the field has lost the focus.
    setGridCell(settings, PatchbayBlock::ClientName, TextClientName->text());
    setGridCell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName, TextClientName->text());
    // The notes' line ends go into the cell as U+2028 (the fields' rule).
    setGridCell(settings, PatchbayBlock::Notes, FieldTextRule::linesToCell(TextPatchbayNotes->toPlainText()));

    RecallPatchbay();
}

void ContainerControl1::RecallPatchbay1()
{
    // Patchbay 1 becomes the shown one, without filling the strips.
    PatchbayInventoryCombo->setListIndex(0);
    CurrentBay = std::clamp(PatchbayInventoryCombo->ListIndex() + 1, 1, PatchbayBlock::BayCount);
    CurrentValueRows = (CurrentBay - 1) * PatchbayBlock::RowsPerBay;
}

void ContainerControl1::RecallButton()
{
    CommitPatchbay();
    // Whatever the pop-up reports (no selection, a command row), the shown
    // patchbay stays one of the 19.
    CurrentBay = std::clamp(PatchbayInventoryCombo->ListIndex() + 1, 1, PatchbayBlock::BayCount);
    CurrentValueRows = CurrentBay * PatchbayBlock::RowsPerBay - PatchbayBlock::RowsPerBay;
    RecallPatchbay();
    ResetUndoRedo();
}

// --- Undo and redo ---------------------------------------------------------------------------

void ContainerControl1::showUndoRedoState()
{
    UndoCurrentLevel = m_document.history().UndoCurrentLevel();
    RedoCurrentLevel = m_document.history().RedoCurrentLevel();
    const bool undo = UndoCurrentLevel > 0;
    const bool redo = RedoCurrentLevel == 1;
    ToolbuttonUndo->setEnabled(undo);
    ToolbuttonUndo->setBackdrop(undo ? PictureName::ButtonUndo : PictureName::ButtonUndoDisabled);
    ToolbuttonRedo->setEnabled(redo);
    ToolbuttonRedo->setBackdrop(redo ? PictureName::ButtonRedo : PictureName::ButtonRedoDisabled);
}

void ContainerControl1::TempFileUndoMethod()
{
    m_document.snapshot();
    showUndoRedoState();
}

void ContainerControl1::UndoRecallFromTempfile()
{
    if (!m_document.undo()) {
        showUndoRedoState();
        return;
    }
    showUndoRedoState();
    RecallPatchbay();
}

void ContainerControl1::RedoRecallFromTempfile()
{
    if (!m_document.redo())
        return;
    showUndoRedoState();
    RecallPatchbay();
}

void ContainerControl1::ResetUndoRedo()
{
    m_document.resetHistory();
    showUndoRedoState();
}

// --- Recent files ------------------------------------------------------------------------------

void ContainerControl1::OpenRecent()
{
    int height = 0;
    if (RecentFolderPath.isEmpty()) {
        m_recentFiles.load();
        const QFontMetricsF metrics(QGuiApplication::font());
        for (const QString &path : m_recentFiles.entries()) {
            const double width = metrics.horizontalAdvance(path);
            if (RecentFileWidth < width)
                RecentFileWidth = width + 40;
        }
        height = int(m_recentFiles.entries().size()) * 30 + 60;
    } else {
        // A failed write of the list costs the user nothing now: the list in
        // memory is up to date, and the next save or open writes it again.
        (void)m_recentFiles.enter(RecentFolderPath);
        height = m_recentFiles.enteredCount() * 40;
    }
    RecentFilesListbox->DeleteAllRows();
    for (const QString &path : m_recentFiles.entries())
        RecentFilesListbox->AddRow(QStringList{path});
    QRect r = localToEditor(RecentFilesListbox);
    r.setHeight(height);
    setEditorGeometry(RecentFilesListbox, r);
}

// --- Start-up ------------------------------------------------------------------------------------

void ContainerControl1::OpeningTasks()
{
    // The user types first, so that the built-in type chosen next wins over
    // the first user type their pop-up selects.
    if (openUserBays)
        openUserBays();
    FileIsDirty = 0;
    m_document.markClean();
    // After New the pop-up may show the first type already: choosing it
    // anew fills the spacing fields all the same.
    SystemBayCombo->setListIndex(-1);
    SystemBayCombo->setListIndex(0);
    LabelLayoutTOValueWindow();
    LabelSpacing();
    for (ListboxMergable *strip : {GridList, GridList2}) {
        strip->AddRow(QStringList());
        strip->AddRow(QStringList());
        if (mRow >= 0 && mRow < strip->ListCount() && mColumn >= 0 && mColumn < strip->ColumnCount())
            strip->setCellType(mRow, mColumn, CellTypeCode::Editable);
        LabelSpacing();
        for (int column = 0; column <= int(TextNumber::toNumber(TextFieldPoints->text())) &&
                             column < strip->ColumnCount();
             ++column) {
            strip->setCellAlignment(0, column, Align::Centre);
            strip->setCellAlignment(1, column, Align::Centre);
        }
    }
    RecallPatchbay1();
    OpenRecent();
    window()->setWindowTitle(startTitle());
}

// --- Saving ----------------------------------------------------------------------------------------

bool ContainerControl1::saveProject()
{
    CommitPatchbay();
    m_document.stampFormatVersion();

    if (TheFile.isEmpty()) {
        filename = FileDialogs::savePath(LabelFileFilter);
        if (filename.isEmpty())
            return false;
    } else {
        filename = TheFile;
    }

    LabelSpacingTemporary();
    // The writer refuses the program's own file names and writes nothing
    // over the old file unless all of the new one is on disk.
    const FileResult written = m_document.writeFile(filename);
    if (!written) {
        MessageBoxService::ask(CouldNotCreate, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        return false;
    }
    TheFile = filename;
    RecentFolderPath = QDir::toNativeSeparators(QFileInfo(filename).absoluteFilePath());
    RecallPatchbay();
    window()->setWindowTitle(QFileInfo(TheFile).fileName());
    FileIsDirty = 0;
    m_document.markClean();
    OpenRecent();
    return true;
}

void ContainerControl1::SavingFiles()
{
    saveProject();
}

void ContainerControl1::SavingAsFiles()
{
    TheFile.clear();
    saveProject();
}

// --- The unsaved-changes question, New and Exit -------------------------------------------------------

void ContainerControl1::BeforeClosing()
{
    m_closingAnswer = 0;
    if (FileIsDirty != 1) {
        CancelClicked = false;
        return;
    }
    const int answer = MessageBoxService::ask(UnsavedQuestion, MessageBoxService::Buttons::YesNoCancel,
                                              MessageBoxService::Icon::Information);
    m_closingAnswer = answer;
    if (answer == MessageBoxService::YesCode) {
        // A save that was cancelled or failed discards nothing: the caller
        // stops as after Cancel.
        CancelClicked = !saveProject();
    } else if (answer == MessageBoxService::NoCode) {
        CancelClicked = false;
        FileIsDirty = 0;
        m_document.markClean();
    } else {
        CancelClicked = true;
    }
}

void ContainerControl1::NewFile()
{
    BeforeClosing();
    if (CancelClicked)
        return;
    TheFile.clear();
    GridList->DeleteAllRows();
    GridList2->DeleteAllRows();
    m_document.clearGrid();
    // Patchbay 1 is the shown one before anything writes into the new grid,
    // and nothing of the old project stays on screen or in the history.
    RecallPatchbay1();
    {
        const QSignalBlocker quietName(TextClientName);
        const QSignalBlocker quietNotes(TextPatchbayNotes);
        TextClientName->clear();
        TextPatchbayNotes->clear();
    }
    LabelCurrentBay->setText(QStringLiteral("Patchbay 1"));
    ResetUndoRedo();
    SetDefaultFont();
    ComboFontSize->setListIndex(DefaultFontSizeRow);
    CanvasPatchbay->hide();
    OpeningTasks();
    CanvasPatchbay->show();
}

void ContainerControl1::ExitProgram()
{
    BeforeClosing();
    if (CancelClicked)
        return;
    if (quitApplication)
        quitApplication();
}
