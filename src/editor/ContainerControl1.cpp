#include "editor/ContainerControl1.h"

#include "editor/Canvas.h"
#include "editor/EditorGeometry.h"
#include "editor/PictureButton.h"
#include "editor/PlainList.h"
#include "editor/ValueWindow.h"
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
    setFocusPolicy(Qt::NoFocus);
}

void ContainerControl1::CreateControls()
{
    // The strip under the toolbar with the copy-label panel and the colour
    // palette comes first.
    createColourPaletteControls(*this);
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
    openColourPaletteControls();
    emit opened(QStringLiteral("ColourPaletteControls"));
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

void ContainerControl1::FontSizeChange()
{
    // The strips are drawn 3 larger than the size stored: the size is in
    // points and the strips draw in pixels.
    const QString size = ComboFontSize->Text();
    const double points = TextNumber::toNumber(size);
    GridList->setTextSize(points);
    GridList2->setTextSize(points);
    LabelCurrentFontPoint->setText(size);
    m_document.setCell(PatchbayBlock::settingsRow(CurrentValueRows), PatchbayBlock::FontSize, size);
    GridList->setTextSize(points + 3);
    GridList2->setTextSize(points + 3);
    TitleUnsavedChanges();
}

void ContainerControl1::FontChange()
{
    SavedFont = FontMenu->Text();
    GridList->setTextFont(SavedFont);
    GridList2->setTextFont(SavedFont);
    m_document.setCell(PatchbayBlock::settingsRow(CurrentValueRows), PatchbayBlock::Font, SavedFont);
    LabelCurrentFont->setText(SavedFont);
    TitleUnsavedChanges();
}

void ContainerControl1::SetDefaultFont()
{
    // The hidden font list holds the installed fonts in the font pop-up's
    // rows.
    for (int row = 0; row < MasterFontCount && row < GridlistFontlist->ListCount(); ++row) {
        if (GridlistFontlist->Cell(row, 0).compare(DefaultFont, Qt::CaseInsensitive) == 0) {
            FontMenu->setListIndex(row);
            return;
        }
    }
}

void ContainerControl1::EnableDisableMenuItems()
{
    // A multi-selection has no single format to show: Merge, Draw and Bold
    // give way to look-alikes that do nothing.
    if (shift == 1) {
        const std::pair<PictureButton *, int> disabled[] = {
            {ToolButtonMergeDisabled, 902}, {ToolButtonDrawDisabled, 952}, {ToolButtonBoldDisabled, 1007}};
        for (const auto &[button, left] : disabled) {
            QRect r = localToEditor(button);
            r.moveTopLeft(QPoint(left, 15));
            setEditorGeometry(button, r);
            button->show();
        }
        ToolButtonMerge->hide();
        ToolButtonDraw->hide();
        ToolButtonBold->hide();
    } else if (shift == 0) {
        ToolButtonMerge->show();
        ToolButtonDraw->show();
        ToolButtonBold->show();
        ToolButtonMergeDisabled->hide();
        ToolButtonDrawDisabled->hide();
        ToolButtonBoldDisabled->hide();
    }
}

void ContainerControl1::RebuildDropdown()
{
    // Entries keep their indexes: only the texts follow the value grid, so
    // each pop-up's selection is put back where it was.
    PopupMenu *const popups[] = {PatchbayInventoryCombo, PatchbayInventoryCopyFROM, PatchbayInventoryCopyTO};
    int selected[3];
    for (int i = 0; i < 3; ++i) {
        selected[i] = popups[i]->ListIndex();
        popups[i]->DeleteAllRows();
    }
    for (int bay = 1; bay <= PatchbayBlock::BayCount; ++bay) {
        QString entry = QStringLiteral("Patchbay %1").arg(bay);
        const int settings = PatchbayBlock::settingsRow(PatchbayBlock::firstRow(bay));
        if (m_document.Cell(settings, PatchbayBlock::Font).isEmpty())
            entry += bay < 10 ? QStringLiteral("    *empty") : QStringLiteral("  *empty");
        for (PopupMenu *popup : popups)
            popup->AddRow(entry);
    }
    PatchbayInventoryCombo->AddRow(QStringLiteral("   ***  Copy Label  ***"));
    PatchbayInventoryCombo->AddRow(QStringLiteral("   *** Import Label ***"));
    for (int i = 0; i < 3; ++i)
        popups[i]->setListIndex(selected[i]);
}

// --- Commands built with later parts of the editor ---------------------------------------------

void ContainerControl1::EditCurrentCell(int, int) {} // opens the cell for in-place editing in the focused strip
void ContainerControl1::PrintFiles() {}              // prints the label sheet through the print dialog
void ContainerControl1::Copy() {}                    // copies the cell or selection to the label clipboard
void ContainerControl1::Paste() {}                   // pastes the label clipboard at the current cell
void ContainerControl1::CenterMerge() {}             // merges the cell with its right neighbour, or unmerges
void ContainerControl1::Draw() {}                    // toggles the divider line at the cell's left edge
void ContainerControl1::Bold() {}                    // toggles bold of the current cell
void ContainerControl1::FontPlus() {}                // label font one point larger
void ContainerControl1::FontMinus() {}               // label font one point smaller
void ContainerControl1::ColorSelect() {}             // gives the cell or selection the colour ColorClick
void ContainerControl1::CommitCell() {}              // pushes a snapshot, writes the edited cell to the grid
void ContainerControl1::CheckIfFontExists() {}       // selects the patchbay's font, or falls back to Arial
void ContainerControl1::PrintPreview() {}            // commits, then draws the sheet in the preview window
void ContainerControl1::Erase() {}                   // pushes a snapshot, removes the cell's divider line
void ContainerControl1::Debug() { toggleDebugPanel(); }
void ContainerControl1::CopyLabel() {}               // copies one patchbay's label to another
void ContainerControl1::ImportLabel() {}             // reads another project file for the Import Label dialog
void ContainerControl1::ImportCopyLabel() {}         // copies a patchbay label from the import grid
void ContainerControl1::BoldMultiple() {}            // bold on for the selected cells
void ContainerControl1::UnBoldMultiple() {}          // bold off for the selected cells
void ContainerControl1::DrawMultiple() {}            // divider lines on for the selected cells
void ContainerControl1::RemoveDrawMultiple() {}      // divider lines off for the selected cells
void ContainerControl1::CenterMergeMultiple() {}     // merges the selected columns of the anchor row
void ContainerControl1::UnCenterMergeMultiple() {}   // unmerges the selected columns of the anchor row
void ContainerControl1::Delete() {}                  // clears the texts of the cell or selection
void ContainerControl1::DragDropOutofBounds() {}     // refuses a drop outside the label and undoes it
