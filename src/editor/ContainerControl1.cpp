#include "editor/ContainerControl1.h"

#include "editor/Canvas.h"
#include "editor/EditorGeometry.h"
#include "editor/PlainList.h"
#include "listcontrol/ListboxMergable.h"
#include "project/PatchbayBlock.h"
#include "core/TextNumber.h"

#include <QLineEdit>
#include <QStringList>

#include <cmath>

namespace {

// The first built-in patchbay type, "System Spacing": what a new project is
// laid out with.
constexpr double DefaultHeight = 7;
constexpr double DefaultWidth = 7;
constexpr int DefaultPoints = 48;
constexpr double DefaultGroupSpacing = 10;
const QString DefaultFontSize = QStringLiteral("10");

// Millimetres to pixels on the strips.
constexpr double PixelsPerMillimetre = 5.4;

} // namespace

ContainerControl1::ContainerControl1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerControl1"));
    Layout();
    CreateControls();
}

ContainerControl1::~ContainerControl1() = default;

void ContainerControl1::Layout()
{
    // A fixed form: a window smaller than the editor shows only its top-left
    // part.
    setFixedSize(FormWidth, FormHeight);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void ContainerControl1::CreateControls()
{
    // The strip under the toolbar with the copy-label panel and the colour
    // palette comes first; they are built with the palette.
    createPatchbayAreaControls(*this);
    createToolbarControls(*this);
    createSpacingDropdownControls(*this);
    createDebugPanelControls(*this);
    createRecentFilesListbox(*this);
    createKeyTimers(*this);
    createFileDropdownControls(*this);
    // The debug prompt is the editor's last control.
    createDebugPrompt(*this);
}

void ContainerControl1::open()
{
    if (m_opened)
        return;
    m_opened = true;
    openPatchbayAreaControls();
    emit opened(QStringLiteral("PatchbayAreaControls"));
    openToolbarControls();
    emit opened(QStringLiteral("ToolbarControls"));
    openSpacingDropdownControls();
    emit opened(QStringLiteral("SpacingDropdownControls"));
    openDebugPanelControls();
    emit opened(QStringLiteral("DebugPanelControls"));
    openRecentFilesListbox();
    openFileDropdownControls();
    emit opened(QStringLiteral("FileDropdownControls"));
    Event_Open();
    emit opened(QStringLiteral("Event_Open"));
}

void ContainerControl1::Event_Open()
{
    OpeningTasks();
}

// --- Start-up -----------------------------------------------------------------------------

void ContainerControl1::OpeningTasks()
{
    // The least of start-up that shows an empty, clean project: patchbay 1
    // laid out with the first built-in type, both strips with two empty,
    // centred rows. Loading the user types, the hidden holder windows and
    // the recent-files list join with the document code.
    FileIsDirty = 0;
    applyDefaultSpacing();
    for (ListboxModule::ListboxMergable *strip : {GridList, GridList2}) {
        strip->AddRow(QStringList());
        strip->AddRow(QStringList());
        if (mRow >= 0 && mRow < strip->ListCount() && mColumn >= 0 && mColumn < strip->ColumnCount())
            strip->setCellType(mRow, mColumn, 3);
        for (int column = 0; column <= DefaultPoints && column < strip->ColumnCount(); ++column) {
            strip->setCellAlignment(0, column, 2);
            strip->setCellAlignment(1, column, 2);
        }
    }
    RecallPatchbay1();
    window()->setWindowTitle(QStringLiteral("Ombix Version 3.5"));
}

void ContainerControl1::applyDefaultSpacing()
{
    const int settings = PatchbayBlock::settingsRow(CurrentValueRows);
    m_valueGrid.setCell(settings, PatchbayBlock::Height, TextNumber::fromNumber(DefaultHeight));
    m_valueGrid.setCell(settings, PatchbayBlock::Width, TextNumber::fromNumber(DefaultWidth));
    m_valueGrid.setCell(settings, PatchbayBlock::Points, TextNumber::fromNumber(DefaultPoints));
    m_valueGrid.setCell(settings, PatchbayBlock::GroupSpacing, TextNumber::fromNumber(DefaultGroupSpacing));
    m_valueGrid.setCell(settings, PatchbayBlock::Font, DefaultFont);
    m_valueGrid.setCell(settings, PatchbayBlock::FontSize, DefaultFontSize);
    layOutStrips(DefaultHeight, DefaultWidth, DefaultPoints, DefaultGroupSpacing);
    // The toolbar's spacing fields show the spacing the strips are laid out with.
    TextFieldHeight->setText(TextNumber::fromNumber(DefaultHeight));
    TextFieldWidth->setText(TextNumber::fromNumber(DefaultWidth));
    TextFieldPoints->setText(TextNumber::fromNumber(DefaultPoints));
    TextFieldGaps->setText(TextNumber::fromNumber(DefaultGroupSpacing));
}

void ContainerControl1::layOutStrips(double height, double width, int points, double groupSpacing)
{
    const int columnWidth = int(std::floor(width * PixelsPerMillimetre));
    const double groupWidth = groupSpacing * PixelsPerMillimetre;
    const double length = groupWidth + double(columnWidth) * points;

    QStringList widths;
    for (int column = 0; column <= ColumsCountLabels; ++column)
        widths << QString::number(columnWidth);
    const bool hasGroup = groupSpacing != 0;
    if (hasGroup) {
        widths[points / 2] = TextNumber::fromNumber(groupWidth); // not rounded: 43.2 for 8 mm
        GroupSpacingLocation = points / 2;
    }
    const QString columnWidths = widths.join(QLatin1Char(','));
    const int columns = hasGroup ? points + 1 : points;
    const int left = int(CanvasPatchbay->x() + 950 - length / 2 + 1);

    const QList<Listbox *> lists{GridList, GridList2, GridListPatchPoints, GridListPatchPoints2};
    for (Listbox *list : lists) {
        list->setColumnCount(columns);
        list->setColumnWidths(columnWidths);
        QRect r = localToEditor(list);
        r.moveLeft(left);
        if (length < 1901)
            r.setWidth(int(length));
        setEditorGeometry(list, r);
    }
    for (ListboxModule::ListboxMergable *strip : {GridList, GridList2}) {
        QRect r = localToEditor(strip);
        r.setHeight(int(height * PixelsPerMillimetre + 1));
        setEditorGeometry(strip, r);
        strip->setRowHeight(int(height * PixelsPerMillimetre / 2));
    }
    const int tops[] = {int(height * PixelsPerMillimetre + 200), int(height * PixelsPerMillimetre + 315)};
    const PlainList *jacks[] = {GridListPatchPoints, GridListPatchPoints2};
    for (int i = 0; i < 2; ++i) {
        PlainList *jack = const_cast<PlainList *>(jacks[i]);
        QRect r = localToEditor(jack);
        r.moveTop(tops[i]);
        setEditorGeometry(jack, r);
        jack->setRowHeight(30);
        jack->DeleteAllRows();
        jack->AddRow(QStringList());
    }
}

void ContainerControl1::RecallPatchbay1()
{
    // Patchbay 1 becomes the shown one; the patchbay pop-up follows with the
    // toolbar.
    CurrentBay = 1;
    CurrentValueRows = (CurrentBay - 1) * PatchbayBlock::RowsPerBay;
}

// --- Commands built with later parts of the editor ---------------------------------------------

void ContainerControl1::EditCurrentCell(int, int) {} // opens the cell for in-place editing in the focused strip
void ContainerControl1::SavingFiles() {}             // writes the project to TheFile or a chosen file
void ContainerControl1::OpeningFiles() {}            // asks about unsaved changes, then opens a project file
void ContainerControl1::SavingAsFiles() {}           // forgets TheFile, then saves
void ContainerControl1::PrintFiles() {}              // prints the label sheet through the print dialog
void ContainerControl1::LabelSpacing() {}            // checks the length, lays out the strips, stores the spacing
void ContainerControl1::LabelLayoutTOValueWindow() {} // checks the spacing fields, then LabelSpacing
void ContainerControl1::Copy() {}                    // copies the cell or selection to the label clipboard
void ContainerControl1::TitleUnsavedChanges() {}     // marks the project dirty: title, flag, patchbay pop-ups
void ContainerControl1::Paste() {}                   // pastes the label clipboard at the current cell
void ContainerControl1::CenterMerge() {}             // merges the cell with its right neighbour, or unmerges
void ContainerControl1::Draw() {}                    // toggles the divider line at the cell's left edge
void ContainerControl1::Bold() {}                    // toggles bold of the current cell
void ContainerControl1::FontPlus() {}                // label font one point larger
void ContainerControl1::FontMinus() {}               // label font one point smaller
void ContainerControl1::Help() {}                    // shows the help window
void ContainerControl1::ColorSelect() {}             // gives the cell or selection the colour ColorClick
void ContainerControl1::NewFile() {}                 // after the unsaved-changes question, an empty project
void ContainerControl1::BeforeClosing() {}           // the unsaved-changes question
void ContainerControl1::ExitProgram() {}             // quits unless the unsaved-changes question is cancelled
void ContainerControl1::LabelSpacingTemporary() {}   // lays out the strips from the spacing fields, unchecked
void ContainerControl1::RecallPatchbay() {}          // shows the shown patchbay's block in the strips and fields
void ContainerControl1::CommitPatchbay() {}          // writes the strips and fields back into the block
void ContainerControl1::Insert() {}                  // writes the chosen label preset from the current cell on
void ContainerControl1::TempFileUndoMethod() {}      // pushes an undo snapshot
void ContainerControl1::UndoRecallFromTempfile() {}  // undo
void ContainerControl1::OpeningFilesFromRecentList() {} // opens RecentFileClicked
void ContainerControl1::RedoRecallFromTempfile() {}  // redo
void ContainerControl1::OpenRecent() {}              // loads, or updates and rewrites, the recent-files list
void ContainerControl1::CommitCell() {}              // pushes a snapshot, writes the edited cell to the grid
void ContainerControl1::FontSizeChange() {}          // applies the size chosen in ComboFontSize
void ContainerControl1::CheckIfFontExists() {}       // selects the patchbay's font, or falls back to Arial
void ContainerControl1::FontChange() {}              // applies the font chosen in FontMenu
void ContainerControl1::PrintPreview() {}            // commits, then draws the sheet in the preview window
void ContainerControl1::OpenAndConvertFiles() {}     // reads a label file of the format before version 3
void ContainerControl1::OpeningFilesAfter() {}       // common end of every open
void ContainerControl1::Erase() {}                   // pushes a snapshot, removes the cell's divider line
void ContainerControl1::Debug() { toggleDebugPanel(); }
void ContainerControl1::CopyLabel() {}               // copies one patchbay's label to another
void ContainerControl1::ResetUndoRedo() {}           // drops all undo and redo steps
void ContainerControl1::RebuildDropdown() {}         // refills the three patchbay pop-ups
void ContainerControl1::SetDefaultFont() {}          // selects DefaultFont in FontMenu
void ContainerControl1::ImportLabel() {}             // reads another project file for the Import Label dialog
void ContainerControl1::ImportCopyLabel() {}         // copies a patchbay label from the import grid
void ContainerControl1::RecallButton() {}            // commits, makes the chosen patchbay current, recalls it
void ContainerControl1::BoldMultiple() {}            // bold on for the selected cells
void ContainerControl1::UnBoldMultiple() {}          // bold off for the selected cells
void ContainerControl1::DrawMultiple() {}            // divider lines on for the selected cells
void ContainerControl1::RemoveDrawMultiple() {}      // divider lines off for the selected cells
void ContainerControl1::CenterMergeMultiple() {}     // merges the selected columns of the anchor row
void ContainerControl1::EnableDisableMenuItems() {}  // swaps Merge, Draw, Bold for their disabled look-alikes
void ContainerControl1::V35Check() {}                // offers the 3.5 upgrade and converts merge spans
void ContainerControl1::UnCenterMergeMultiple() {}   // unmerges the selected columns of the anchor row
void ContainerControl1::Delete() {}                  // clears the texts of the cell or selection
void ContainerControl1::DragDropOutofBounds() {}     // refuses a drop outside the label and undoes it
