#pragma once

#include "app/AppEditorHost.h"
#include "platform/SingleInstance.h"

#include <QMainWindow>

class ContainerControl1;
class QScrollBar;

// The program's main window: it hosts the label editor, which is larger than
// the window, and a horizontal scroll bar (and the mouse wheel) that slides
// the editor's label area sideways. Closing it goes through the editor's
// exit, which asks about unsaved changes.
class MainEditingWindow : public QMainWindow, public SingleInstance<MainEditingWindow> {
    Q_OBJECT
public:
    static constexpr int FormWidth = 1416;
    static constexpr int FormHeight = 768;
    static constexpr int MinimumWidth = 512;
    static constexpr int MinimumHeight = 512;
    static constexpr int MaximumWidth = 1920;
    static constexpr int MaximumHeight = 1080;
    static constexpr int ScrollBarHeight = 18;

    explicit MainEditingWindow(QWidget *parent = nullptr);
    ~MainEditingWindow() override;

    // Where the window stands and how wide it is on a main screen whose
    // available area has this size: nearly the full width, centred, counted
    // from the screen's own top-left corner, never above its top edge.
    static QRect placement(const QSize &available);

    void Layout();
    void CreateControls();

    // The program as the editor reaches it: help, quit and the user types.
    AppEditorHost &editorHost() { return m_editorHost; }

    // The one editor, built with the window and never replaced.
    ContainerControl1 *ContainerControl11 = nullptr;
    QScrollBar *ScrollBar2 = nullptr;

    void ScrollBar2_ValueChanged(QScrollBar *bar);
    // Sizes and centres the window on the main screen; runs as it is first
    // shown.
    void Event_Open();
    void Event_Resized();
    // The vertical wheel scrolls the label area sideways; never handled.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // Runs the editor's exit; true refuses the close (the user cancelled).
    bool Event_CancelClose(bool appQuitting);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Built before the editor and gone after it.
    AppEditorHost m_editorHost;
    bool m_placed = false;
    QPoint m_wheelRemainder; // eighths of a degree not yet a whole notch
};
