/*
 * Builds the File drop-down and the recent-files list beside it, each only when first needed, and
 * sends their events to the editor stored by createFileDropdownControls, which must run before
 * anything else here. Each acting entry hides the panel, then calls one editor action. The recent
 * paths and row count are kept here even before the list exists; the list is filled and sized to
 * the room above the form's bottom whenever it is built or they change. The hovered row is stored
 * through the editor's setRecentRowNumber and read back through its recentRowNumber.
 */
#include "editor/form/FileDropdownControls.h"

#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/form/FormControls.h"
#include "editor/widgets/PictureButton.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/RecentFilesList.h"
#include "platform/Graphics.h"

#include <QLabel>
#include <QLineEdit>
#include <QtMath>

#include <algorithm>

using namespace FormControls;

namespace {

// ActsColour marks an entry that can act now and IdleColour one with nothing to do;
// showFileDropdown switches the Save and Open Recent captions between them each time the panel
// shows.
const QColor ActsColour(64, 64, 64);
const QColor IdleColour(192, 192, 192);

} // namespace

void FileDropdownControls::createFileDropdownControls(ContainerControl1 &editor)
{
    // Every later call goes through this pointer, so it must be set before any panel or list is
    // built.
    m_fileEditor = &editor;
}

void FileDropdownControls::openFileDropdownControls()
{
    // The recent files are read at open, and the widest sets the list's
    // width; the list itself is built when it first shows.
    m_fileEditor->OpenRecent();
}

void FileDropdownControls::ensureRecentFilesList()
{
    // Built once: later calls return here, so the settings below apply only at the first build.
    if (RecentFilesListbox)
        return;
    RecentFilesListbox = new RecentFilesList(m_fileEditor);
    RecentFilesList *list = RecentFilesListbox;
    list->setObjectName(QStringLiteral("RecentFilesListbox"));
    // The 200 height is a placeholder; fitRecentFilesList replaces it once the rows are known.
    setEditorGeometry(list, QRect(229, 793, 200, 200));
    list->hide();
    list->setBorder(true);
    list->setColumnCount(1);
    list->setColumnWidths(QStringLiteral("5000"));
    list->setHasHeading(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar only where the window's bottom edge leaves no room for every row.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setGridLinesHorizontal(1);
    list->setGridLinesVertical(1);
    list->setRowHeight(40);
    list->setTextFont(QStringLiteral("System"));
    list->setTextSize(11);
    list->setBold(true);
    list->setSelectionType(0);
    list->setEnableDrag(false);
    list->setColumnsResizable(false);
    list->setHierarchical(false);
    list->setFocusPolicy(Qt::NoFocus);

    auto &h = list->handlers;
    h.Open = [this] { RecentFilesListbox_Open(); };
    h.CellBackgroundPaint = [this](Graphics &g, int row, int column) {
        return RecentFilesListbox_CellBackgroundPaint(g, row, column);
    };
    h.MouseMove = [this](int x, int y) { RecentFilesListbox_MouseMove(x, y); };
    h.MouseExit = [this] { RecentFilesListbox_MouseExit(); };
    h.CellClick = [this](int row, int column, int x, int y) { return RecentFilesListbox_CellClick(row, column, x, y); };

    // Comes last, once the geometry and every handler are in place.
    list->raiseOpen();
}

void FileDropdownControls::ensureFileDropdown()
{
    if (CanvasFileDropdown)
        return;
    // The entries' positions lie inside this rectangle: Exit at y 954 is 212 below the panel's top
    // at 742, and its 40-pixel height ends at 252 of the 264.
    CanvasFileDropdown = dropDownPanel(m_fileEditor, "CanvasFileDropdown", QRect(35, 742, 192, 264));
    // An opaque panel: the entries' captions read on its own ground.
    CanvasFileDropdown->setAutoFillBackground(true);
    setColours(CanvasFileDropdown, QColor(242, 242, 242), QColor(0, 0, 0));
    CanvasFileDropdown->handlers.Paint = [this](Graphics &g) { CanvasFileDropdown_Paint(g); };
    CanvasFileDropdown->handlers.MouseExit = [this] { CanvasFileDropdown_MouseExit(); };

    ContainerControl1 *e = m_fileEditor;
    ToolButtonExit1 = makeEntry("ToolButtonExit1", QPoint(46, 954), PictureName::MenuExit, MenuLabelExit,
                                "MenuLabelExit", QStringLiteral("Exit Program"), ActsColour);
    // Each acting entry hides the panel before calling the editor, so the menu is closed before
    // the editor's action runs.
    ToolButtonExit1->handlers.Command = [this, e] {
        CanvasFileDropdown->hide();
        e->ExitProgram();
    };

    ToolButtonSaveAs = makeEntry("ToolButtonSaveAs", QPoint(46, 914), PictureName::MenuSaveAs, MenuLabelSaveAs,
                                 "MenuLabelSaveAs", QStringLiteral("Save Project As..."), ActsColour);
    ToolButtonSaveAs->handlers.MouseEnter = [this] { ToolButtonSaveAs_MouseEnter(); };
    ToolButtonSaveAs->handlers.Command = [this, e] {
        CanvasFileDropdown->hide();
        e->SavingAsFiles();
    };

    // Save and Open Recent start grey; showFileDropdown recolours them from the dirty flag and the
    // recent paths.
    ToolButtonSave = makeEntry("ToolButtonSave", QPoint(46, 874), PictureName::MenuSave, MenuLabelSave,
                               "MenuLabelSave", QStringLiteral("Save Project"), IdleColour);
    ToolButtonSave->handlers.MouseDown = [this](int x, int y) { return ToolButtonSave_MouseDown(x, y); };
    ToolButtonSave->handlers.MouseEnter = [this] { ToolButtonSave_MouseEnter(); };
    ToolButtonSave->handlers.Command = [this, e] {
        CanvasFileDropdown->hide();
        e->SavingFiles();
    };

    ToolButtonOpenRecent = makeEntry("ToolButtonOpenRecent", QPoint(46, 834), PictureName::MenuOpenRecent,
                                     MenuLabelOpenRecent, "MenuLabelOpenRecent", QStringLiteral("Open Recent"),
                                     IdleColour);
    // Open Recent has no Command: its press is refused, and the list opens on enter and on
    // release.
    ToolButtonOpenRecent->handlers.MouseDown = [this](int x, int y) { return ToolButtonOpenRecent_MouseDown(x, y); };
    ToolButtonOpenRecent->handlers.MouseEnter = [this] { ToolButtonOpenRecent_MouseEnter(); };
    ToolButtonOpenRecent->handlers.MouseExit = [this] { ToolButtonOpenRecent_MouseExit(); };
    ToolButtonOpenRecent->handlers.MouseUp = [this](int x, int y) { ToolButtonOpenRecent_MouseUp(x, y); };

    ToolButtonOpen = makeEntry("ToolButtonOpen", QPoint(46, 794), PictureName::MenuOpen, MenuLabelOpenProject,
                               "MenuLabelOpenProject", QStringLiteral("Open Project"), ActsColour);
    ToolButtonOpen->handlers.MouseEnter = [this] { ToolButtonOpen_MouseEnter(); };
    ToolButtonOpen->handlers.Command = [this, e] {
        CanvasFileDropdown->hide();
        e->OpeningFiles();
    };

    ToolButtonNew = makeEntry("ToolButtonNew", QPoint(46, 754), PictureName::MenuNew, MenuLabelNewProject,
                              "MenuLabelNewProject", QStringLiteral("New Project"), ActsColour);
    ToolButtonNew->handlers.MouseEnter = [this] { ToolButtonNew_MouseEnter(); };
    ToolButtonNew->handlers.Command = [this, e] {
        CanvasFileDropdown->hide();
        e->NewFile();
    };

    // Called directly, once the entries exist, to move the panel from its creation rectangle to
    // where it shows.
    CanvasFileDropdown_Open();
}

PictureButton *FileDropdownControls::makeEntry(const char *name, const QPoint &createdAt, const QString &pictures,
                                               QLabel *&caption, const char *captionName, const QString &text,
                                               const QColor &colour)
{
    // Each entry is 180 by 40, with its caption at (72, 10), 100 by 20, inside it; the caption is
    // written through the reference so the form's MenuLabel field points at it.
    PictureButton *entry = pictureButton(CanvasFileDropdown, name, QRect(createdAt, QSize(180, 40)), pictures);
    caption = entry->addCaption(QLatin1String(captionName), text, QPoint(72, 10), QSize(100, 20), 0, colour);
    return entry;
}

void FileDropdownControls::showRecentFiles(const QStringList &paths, int shownRows)
{
    // Kept even while the list is unbuilt: RecentFilesListbox_Open fills it from these later, and
    // showFileDropdown colours Open Recent by whether they are empty.
    m_recentFilePaths = paths;
    m_recentFileShownRows = shownRows;
    fillRecentFilesList();
}

void FileDropdownControls::setShownFormBottom(int y)
{
    // A negative bottom means none is known; fitRecentFilesList then falls back to the editor's
    // height.
    m_shownFormBottom = y;
    fitRecentFilesList();
}

void FileDropdownControls::fillRecentFilesList()
{
    // Nothing to fill before the list is built; its Open handler fills it at that point.
    if (!RecentFilesListbox)
        return;
    // Rebuilt from scratch, so rows from an earlier path list never linger.
    RecentFilesListbox->DeleteAllRows();
    for (const QString &path : std::as_const(m_recentFilePaths))
        RecentFilesListbox->AddRow(QStringList{path});
    fitRecentFilesList();
}

void FileDropdownControls::fitRecentFilesList()
{
    RecentFilesList *list = RecentFilesListbox;
    if (!list)
        return;
    QRect r = localToEditor(list);
    const int bottom = m_shownFormBottom >= 0 ? m_shownFormBottom : m_fileEditor->height();
    // Whole rows that fit between the list's top and the bottom, after the list's own overhead
    // (heightForRows(0)). Example: bottom 900, top 163, overhead 2, row height 40 gives 735 / 40 =
    // 18 rows; with 10 rows to show the height is that of 10.
    const int roomInRows = (bottom - r.top() - list->heightForRows(0)) / list->RowHeight();
    // With no room, or less than none, max keeps one row, so the list may reach past the bottom
    // rather than vanish.
    r.setHeight(list->heightForRows(std::min(m_recentFileShownRows, std::max(1, roomInRows))));
    setEditorGeometry(list, r);
}

void FileDropdownControls::showFileDropdown()
{
    ContainerControl1 *e = m_fileEditor;
    ensureFileDropdown();
    CanvasFileDropdown->show();
    CanvasFileDropdown->raise();
    // Only one drop-down shows at a time: opening the File menu closes the spacing one.
    e->hideSpacingDropdown();
    // Only a dirty flag of exactly 1 counts as something to save.
    setColours(MenuLabelSave, QColor(), e->FileIsDirty() == 1 ? ActsColour : IdleColour);
    setColours(MenuLabelOpenRecent, QColor(), m_recentFilePaths.isEmpty() ? IdleColour : ActsColour);
}

bool FileDropdownControls::fileDropdownShown() const
{
    // False before the panel is first built.
    return CanvasFileDropdown && !CanvasFileDropdown->isHidden();
}

void FileDropdownControls::hideFileDropdown()
{
    if (CanvasFileDropdown)
        CanvasFileDropdown->hide();
}

// --- The panel ----------------------------------------------------------------------------

void FileDropdownControls::CanvasFileDropdown_Open()
{
    // Directly under the toolbar at its left end.
    CanvasFileDropdown->move(0, 70);
}

void FileDropdownControls::CanvasFileDropdown_Paint(Graphics &g)
{
    g.setForeColor(QColor(0, 0, 0));
    g.setPenWidth(1);
    g.setPenHeight(1);
    // A one-pixel black frame around the panel's full size.
    g.DrawRect(0, 0, CanvasFileDropdown->width(), CanvasFileDropdown->height());
}

void FileDropdownControls::CanvasFileDropdown_MouseExit()
{
    // Leaving towards the recent-files list keeps the panel open.
    if (!recentFilesShown())
        CanvasFileDropdown->hide();
}

// --- Entries ---------------------------------------------------------------------------------

bool FileDropdownControls::recentFilesShown() const
{
    // False while the list is unbuilt, so callers need no null check.
    return RecentFilesListbox && !RecentFilesListbox->isHidden();
}

void FileDropdownControls::hideRecentFilesIfShown()
{
    if (recentFilesShown())
        RecentFilesListbox->hide();
}

void FileDropdownControls::ToolButtonNew_MouseEnter()
{
    ToolButtonNew->defaultMouseEnter();
    // Moving onto another entry closes the recent list that Open Recent showed.
    hideRecentFilesIfShown();
}

void FileDropdownControls::ToolButtonOpen_MouseEnter()
{
    ToolButtonOpen->defaultMouseEnter();
    hideRecentFilesIfShown();
}

bool FileDropdownControls::ToolButtonOpenRecent_MouseDown(int, int)
{
    // The list beside the entry does the opening.
    return false;
}

void FileDropdownControls::ToolButtonOpenRecent_MouseEnter()
{
    // With no recent files the entry does nothing on hover and the list is never built.
    if (m_recentFilePaths.isEmpty())
        return;
    ensureRecentFilesList();
    ToolButtonOpenRecent->setBackdrop(PictureName::MenuOpenRecentOver);
    // Clears any hover row left from the last showing, so no row starts highlighted.
    setRecentRow(-1);
    // Shown from its newest row with no row selected: the list selects a
    // clicked row, which stays when the click opened nothing (its file gone,
    // or the open cancelled).
    RecentFilesListbox->setListIndex(-1);
    RecentFilesListbox->setScrollPosition(0);
    RecentFilesListbox->show();
    RecentFilesListbox->raise();
    // The width comes from the editor's RecentFileWidth; the height stays as fitRecentFilesList
    // set it.
    RecentFilesListbox->resize(int(m_fileEditor->RecentFileWidth), RecentFilesListbox->height());
}

void FileDropdownControls::ToolButtonOpenRecent_MouseExit()
{
    ToolButtonOpenRecent->setBackdrop(PictureName::MenuOpenRecent);
}

void FileDropdownControls::ToolButtonOpenRecent_MouseUp(int, int)
{
    // Shows the list again on release, without the empty-paths check or the row and scroll reset
    // of the hover.
    ToolButtonOpenRecent->setBackdrop(PictureName::MenuOpenRecentOver);
    ensureRecentFilesList();
    RecentFilesListbox->show();
}

bool FileDropdownControls::ToolButtonSave_MouseDown(int, int)
{
    // Nothing to save: the press is not taken, so no release saves.
    if (m_fileEditor->FileIsDirty() != 1)
        return false;
    // The Down picture appears only for a press that is taken.
    ToolButtonSave->setBackdrop(PictureName::MenuSaveDown);
    return true;
}

void FileDropdownControls::ToolButtonSave_MouseEnter()
{
    // The Over picture only when there is something to save, so a clean file's entry does not
    // light up.
    if (m_fileEditor->FileIsDirty() == 1)
        ToolButtonSave->setBackdrop(PictureName::MenuSaveOver);
    hideRecentFilesIfShown();
}

void FileDropdownControls::ToolButtonSaveAs_MouseEnter()
{
    ToolButtonSaveAs->defaultMouseEnter();
    hideRecentFilesIfShown();
}

// --- The recent-files list ----------------------------------------------------------------------

void FileDropdownControls::RecentFilesListbox_Open()
{
    // Level with "Open Recent", right of the panel, as high as its rows.
    setEditorGeometry(RecentFilesListbox, QRect(191, 163, RecentFilesListbox->width(), 0));
    fillRecentFilesList();
}

bool FileDropdownControls::RecentFilesListbox_CellBackgroundPaint(Graphics &g, int row, int)
{
    g.setForeColor(QColor(242, 242, 242));
    // Every cell is filled with the panel's ground; the hovered row is then filled again, darker,
    // over it.
    g.FillRect(0, 0, g.Width(), g.Height());
    if (row == recentRow()) {
        g.setForeColor(QColor(224, 224, 224));
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

void FileDropdownControls::RecentFilesListbox_MouseMove(int x, int y)
{
    const int before = recentRow();
    const int row = RecentFilesListbox->RowFromXY(x, y);
    // Example: the pointer moving from row 2 to row 3 stores 3, then repaints cell 2 to drop its
    // highlight and cell 3 to gain one.
    setRecentRow(row);
    // The row left loses its highlight as the row under the pointer gains it.
    if (before >= 0 && before != row)
        RecentFilesListbox->InvalidateCell(before, 0);
    if (row >= 0)
        RecentFilesListbox->InvalidateCell(row, 0);
}

void FileDropdownControls::RecentFilesListbox_MouseExit()
{
    // Leaving the list closes the whole menu, unlike leaving the panel towards the list.
    RecentFilesListbox->hide();
    CanvasFileDropdown->hide();
}

bool FileDropdownControls::RecentFilesListbox_CellClick(int row, int, int, int)
{
    ContainerControl1 *e = m_fileEditor;
    // The path is read while the list still holds it; the editor opens the file named in
    // RecentFileClicked.
    e->RecentFileClicked = RecentFilesListbox->Cell(row, 0);
    RecentFilesListbox->hide();
    CanvasFileDropdown->hide();
    e->OpeningFilesFromRecentList();
    return false;
}

int FileDropdownControls::recentRow() const
{
    // The row is held by the editor, not here; the list's row count bounds what is read back.
    return m_fileEditor->recentRowNumber(RecentFilesListbox->ListCount());
}

void FileDropdownControls::setRecentRow(int row)
{
    // Stored in the editor; recentRow reads it back when cells repaint.
    m_fileEditor->setRecentRowNumber(row);
}
