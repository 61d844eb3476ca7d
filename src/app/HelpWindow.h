#pragma once

#include "platform/SingleInstance.h"

#include <QWidget>

class ContainerControlHelp;

// The help window: one static page (ContainerControlHelp) in a modeless
// window titled "Help". There is at most one; closing it ends it, and the
// next Help builds it afresh, with the page as designed. Nothing puts it
// away but its close box and the end of the program.
class HelpWindow : public QWidget, public SingleInstance<HelpWindow> {
    Q_OBJECT
public:
    static constexpr int FormWidth = 1200;
    static constexpr int FormHeight = 940;
    static constexpr int MinimumSize = 64;
    static constexpr int PanelHeight = 946;

    explicit HelpWindow(QWidget *parent = nullptr);

    // Opens the help window, or brings the open one to the front where it
    // stands.
    static HelpWindow *showHelp();

    // Where a new help window stands on a main screen whose available area
    // has this size: centred, 100 pixels lower, counted from the screen's own
    // top-left corner, its title bar never above the screen's top edge.
    static QPoint placement(const QSize &available);

    void Layout();
    void CreateControls();
    // Places a new window on the main screen; runs as it is first shown.
    void Event_Open();

    ContainerControlHelp *ContainerControlHelp1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
};
