#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>

class Canvas;
class ContainerControl1;
class Graphics;
class PictureButton;
class QLabel;
class RecentFilesList;

// The file drop-down: a hidden panel under the left end of the toolbar with
// six entries, "New Project", "Open Project", "Open Recent", "Save Project",
// "Save Project As..." and "Exit Program", and beside it the list of the
// recently used files, which the pointer on "Open Recent" shows. Positions
// are in editor coordinates.
//
// The panel and the list are each built the first time they show; until then
// their pointers are null. The list's rows live here, so the calls below
// work whether or not it is built.
struct FileDropdownControls {
    RecentFilesList *RecentFilesListbox = nullptr;

    // The panel and its entries, in creation order.
    Canvas *CanvasFileDropdown = nullptr;
    PictureButton *ToolButtonExit1 = nullptr;
    QLabel *MenuLabelExit = nullptr;
    PictureButton *ToolButtonSaveAs = nullptr;
    QLabel *MenuLabelSaveAs = nullptr;
    PictureButton *ToolButtonSave = nullptr;
    QLabel *MenuLabelSave = nullptr;
    PictureButton *ToolButtonOpenRecent = nullptr;
    QLabel *MenuLabelOpenRecent = nullptr;
    PictureButton *ToolButtonOpen = nullptr;
    QLabel *MenuLabelOpenProject = nullptr;
    PictureButton *ToolButtonNew = nullptr;
    QLabel *MenuLabelNewProject = nullptr;

    // Remembers the editor; builds nothing.
    void createFileDropdownControls(ContainerControl1 &editor);
    // Reads the recent files into the list's rows.
    void openFileDropdownControls();
    // Build the panel, or the list filled with its rows, the first time;
    // do nothing later.
    void ensureFileDropdown();
    void ensureRecentFilesList();

    // Shows the panel with its captions coloured for this moment: "Save
    // Project" dark while there are unsaved changes, "Open Recent" dark while
    // the list has rows, grey otherwise.
    void showFileDropdown();
    // False while the panel is hidden or not built.
    bool fileDropdownShown() const;
    // Hides the panel where it was built.
    void hideFileDropdown();
    // The recent-files list's rows, its height made for (shownRows) whole
    // rows, or for as many as fit above the form's shown bottom edge: the
    // rows past it are reached with the list's scroll bar and the wheel.
    void showRecentFiles(const QStringList &paths, int shownRows);
    // The lowest editor y the window shows of the form, above the window's
    // own bar along its bottom edge; the recent-files list, shown or not,
    // ends above it. Until the window tells, the whole form shows.
    void setShownFormBottom(int y);

    // --- The panel --------------------------------------------------------------------
    void CanvasFileDropdown_Open();
    void CanvasFileDropdown_Paint(Graphics &g);
    void CanvasFileDropdown_MouseExit();

    // --- Entries that depart from a picture button's usual behaviour -------------------------
    void ToolButtonNew_MouseEnter();
    void ToolButtonOpen_MouseEnter();
    bool ToolButtonOpenRecent_MouseDown(int x, int y);
    void ToolButtonOpenRecent_MouseEnter();
    void ToolButtonOpenRecent_MouseExit();
    void ToolButtonOpenRecent_MouseUp(int x, int y);
    bool ToolButtonSave_MouseDown(int x, int y);
    void ToolButtonSave_MouseEnter();
    void ToolButtonSaveAs_MouseEnter();

    // --- The recent-files list ------------------------------------------------------------
    void RecentFilesListbox_Open();
    bool RecentFilesListbox_CellBackgroundPaint(Graphics &g, int row, int column);
    void RecentFilesListbox_MouseMove(int x, int y);
    void RecentFilesListbox_MouseExit();
    bool RecentFilesListbox_CellClick(int row, int column, int x, int y);

private:
    PictureButton *makeEntry(const char *name, const QPoint &createdAt, const QString &pictures,
                             QLabel *&caption, const char *captionName, const QString &text,
                             const QColor &colour);
    void hideRecentFilesIfShown();
    bool recentFilesShown() const;
    // The list, where built, shows the rows held here.
    void fillRecentFilesList();
    // The list, where built, as high as its shown rows where the form shows
    // them, in whole rows.
    void fitRecentFilesList();
    // The list row under the pointer, kept in the debug panel's state (its
    // field TextRecentRow shows it); -1 for none.
    int recentRow() const;
    void setRecentRow(int row);

    ContainerControl1 *m_fileEditor = nullptr;
    // The recent-files list's rows, and how many whole rows it is made high
    // for where the form has room.
    QStringList m_recentFilePaths;
    int m_recentFileShownRows = 0;
    // -1 until the window tells where the form stops showing.
    int m_shownFormBottom = -1;
};
