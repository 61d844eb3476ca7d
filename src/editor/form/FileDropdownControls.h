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
struct FileDropdownControls {
    // Created after the debug panel, before the key timers.
    RecentFilesList *RecentFilesListbox = nullptr;

    // Created after the key timers, in this order.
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

    // The list comes before the key timers, the panel after them.
    void createRecentFilesListbox(ContainerControl1 &editor);
    void createFileDropdownControls(ContainerControl1 &editor);
    // The Open handlers: the list's, then the panel's.
    void openRecentFilesListbox();
    void openFileDropdownControls();

    // Shows the panel with its captions coloured for this moment: "Save
    // Project" dark while there are unsaved changes, "Open Recent" dark while
    // the list has rows, grey otherwise.
    void showFileDropdown();
    // The recent-files list's rows, its height made for (shownRows) whole
    // rows: the list has no scroll bar.
    void showRecentFiles(const QStringList &paths, int shownRows);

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
    // The list row under the pointer, which the debug panel's hidden field
    // TextRecentRow holds; -1 for none.
    int recentRow() const;
    void setRecentRow(int row);

    ContainerControl1 *m_fileEditor = nullptr;
};
