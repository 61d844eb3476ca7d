#pragma once

#include "platform/PlainTextField.h"

#include <QWidget>

class Canvas;
class QFrame;
class QLabel;

// The help window's one page: a legend of the editor's tool icons, the
// keyboard shortcuts written out for Mac and for Windows keyboards, and the
// about box with the licence agreement. Nothing on it carries a command;
// every control is set once, when it is made.
//
// Positions are in the panel's own coordinates, also for a control that lies
// on a box; controls are made in an order in which every box comes before
// what lies on it.
class ContainerControlHelp : public QWidget {
    Q_OBJECT
public:
    static constexpr int FormWidth = 1182;
    static constexpr int FormHeight = 954;

    explicit ContainerControlHelp(QWidget *parent = nullptr);

    void Layout();
    void CreateControls();
    void CreateControls0(); // the tool legend
    void CreateControls1(); // the two shortcut lists
    void CreateControls2(); // the about box

    // --- The tool legend --------------------------------------------------------
    QWidget *RectangleHelp = nullptr;
    QWidget *Rectangle10 = nullptr; // icon strip of the left column
    Canvas *CanvasWidth1 = nullptr;
    Canvas *CanvasHeight1 = nullptr;
    Canvas *CanvasGaps1 = nullptr;
    Canvas *CanvasPoints1 = nullptr;
    Canvas *CanvasFonts3 = nullptr;
    Canvas *CanvasSystemSpacing1 = nullptr;
    Canvas *CanvasPrintingBottom1 = nullptr;
    Canvas *CanvasPrintingTop1 = nullptr;
    Canvas *CanvasHelp19 = nullptr;
    Canvas *CanvasFonts4 = nullptr;
    Canvas *CanvasSystemSpacing2 = nullptr;
    Canvas *CanvasHelp21 = nullptr;
    Canvas *CanvasHelp20 = nullptr;
    QLabel *HelpLabel13 = nullptr;
    QLabel *HelpLabel12 = nullptr;
    QLabel *HelpLabel10 = nullptr;
    QLabel *HelpLabel9 = nullptr;
    QLabel *HelpLabel24 = nullptr;
    QLabel *HelpLabel22 = nullptr;
    QLabel *HelpLabel23 = nullptr;
    QLabel *HelpLabel21 = nullptr;
    QLabel *HelpLabel19 = nullptr;
    QLabel *HelpLabel30 = nullptr;
    QLabel *HelpLabel31 = nullptr;
    QLabel *HelpLabel18 = nullptr;
    QWidget *Rectangle12 = nullptr; // icon strip of the right column
    Canvas *CanvasHelp18 = nullptr;
    Canvas *CanvasHelp = nullptr;
    Canvas *CanvasHelp1 = nullptr;
    Canvas *CanvasHelp3 = nullptr;
    Canvas *CanvasHelp4 = nullptr;
    Canvas *CanvasHelp7 = nullptr;
    Canvas *CanvasHelp6 = nullptr;
    Canvas *CanvasHelp8 = nullptr;
    Canvas *CanvasFontsSelect1 = nullptr;
    Canvas *CanvasFontsPoints1 = nullptr;
    Canvas *CanvasHelp14 = nullptr;
    QLabel *HelpLabel33 = nullptr;
    QLabel *HelpLabel34 = nullptr;
    QLabel *HelpLabel35 = nullptr;
    QLabel *HelpLabel36 = nullptr;
    QLabel *HelpLabel37 = nullptr;
    QLabel *HelpLabel25 = nullptr;
    QLabel *HelpLabel15 = nullptr;
    QLabel *HelpLabel16 = nullptr;
    QLabel *HelpLabel17 = nullptr;
    QLabel *HelpLabel28 = nullptr;
    QLabel *HelpLabel26 = nullptr;
    QLabel *HelpLabel20 = nullptr;

    // --- The shortcut lists ---------------------------------------------------------
    QWidget *RectangleWindows = nullptr;
    Canvas *CanvasWin = nullptr;
    QLabel *HelpLabel4 = nullptr; // Windows keyboards
    QWidget *RectangleMac = nullptr;
    Canvas *CanvasOSX = nullptr;
    QLabel *HelpLabel7 = nullptr; // Mac keyboards

    // --- The about box ----------------------------------------------------------------
    QWidget *RectangleInfo = nullptr;
    // The licence agreement, read-only: it can be selected, not changed.
    PlainTextField *TextEULA = nullptr;
    Canvas *CanvasOmbix = nullptr;
    QFrame *Separator8 = nullptr;
    QLabel *HelpLabel6 = nullptr; // the about text

protected:
    void paintEvent(QPaintEvent *event) override;
};
