#pragma once

#include "editor/form/PrintOffset.h"
#include "platform/SingleInstance.h"

#include <QPageLayout>
#include <QWidget>

class Canvas;
class ContainerControl1;
class PictureButton;
class PreviewCanvas;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class UpDownArrows;

// "Print Preview": the label sheet of the editor's shown patchbay on a
// Letter page at one point to a pixel, with the page's orientation, the two
// print offsets (which move the upper and the lower text row of every
// printed strip), Print Label and Cancel. A movable modal window with no
// title-bar buttons and a fixed size; at most one exists, built for the
// editor it serves and deleted when it closes, so that every opening starts
// afresh: landscape, the offsets read again from the project.
//
// The sheet is drawn by the renderer of the print. Opening the window draws
// it through the editor's PrintPreview, which commits the shown patchbay
// first. While the window is in front nothing can change the strips, so its
// own redraws draw from the window without committing again: its one-shot
// timer a second later, and the arrows, the orientation buttons and a typed
// offset, each after a refresh.
class PrintPreviewWindow : public QWidget, private SingleInstance<PrintPreviewWindow> {
    Q_OBJECT
public:
    static constexpr int FormWidth = 814;
    static constexpr int FormHeight = 915;
    static constexpr int TimerPeriod = 1000;
    // A Letter page on its long side, in points, which are pixels here.
    static constexpr QSize LandscapePage{792, 612};
    static constexpr QSize PortraitPage{612, 792};

    ~PrintPreviewWindow() override;

    // The open window, or a new one built for the editor: its Open handlers
    // and its Open event run (which draws the sheet), then it shows itself.
    // While it is being opened it is already the one returned.
    static PrintPreviewWindow &fetch(ContainerControl1 &editor);
    // The window if there is one; never builds it.
    static PrintPreviewWindow *existing() { return SingleInstance::existing(); }

    // The roads of the program's host: draw the sheet over what the page
    // shows, and show the window application-modal, in front.
    static void drawFor(ContainerControl1 &editor);
    static PrintPreviewWindow &showFor(ContainerControl1 &editor);

    // Where the Open event puts the window on a main screen of this
    // available size: centred across, 75 pixels below the middle, neither
    // clamped nor moved by where the available area starts.
    static QPoint placement(const QSize &available);

    // Draws the editor's label sheet onto CanvasPreview over what it shows.
    void drawSheet();

    // --- Controls, in creation order ------------------------------------------------------
    Canvas *Canvas1 = nullptr;
    PreviewCanvas *CanvasPreview = nullptr;
    QFrame *Paper = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    UpDownArrows *UpDownArrows1 = nullptr;
    UpDownArrows *UpDownArrows2 = nullptr;
    QLineEdit *TextPrintingTweakBottom = nullptr;
    QLineEdit *TextPrintingTweakTop = nullptr;
    Canvas *CanvasPrintingTop = nullptr;
    Canvas *CanvasPrintingBottom = nullptr;
    Canvas *CanvasPrintalign = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *Portrait = nullptr;
    QRadioButton *Landscape = nullptr;
    Canvas *Canvas2 = nullptr;
    PictureButton *ToolButtonPrint2 = nullptr;
    QLabel *MenuLabelPrint = nullptr;
    PictureButton *ToolButtonPrint3 = nullptr;
    QLabel *MenuLabelCancel = nullptr;
    QTimer *Timer1 = nullptr;

    // --- Handlers ---------------------------------------------------------------------------
    void CanvasPreview_Open();
    void UpDownArrows1_Down();
    void UpDownArrows1_Up();
    void UpDownArrows2_Down();
    void UpDownArrows2_Up();
    bool TextPrintingTweakBottom_KeyDown(const QString &key);
    void TextPrintingTweakBottom_TextChange();
    void TextPrintingTweakBottom_Open();
    bool TextPrintingTweakTop_KeyDown(const QString &key);
    void TextPrintingTweakTop_TextChange();
    void TextPrintingTweakTop_Open();
    void Portrait_Action();
    void Landscape_Action();
    // Print Label and Cancel keep the picture button's own press, enter and
    // exit pictures; their release runs the command.
    void ToolButtonPrint2_MouseUp();
    void ToolButtonPrint3_MouseUp();
    void Timer1_Action();
    void Event_Open();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class SingleInstance<PrintPreviewWindow>;
    // Builds the form only: the window is not yet the one instance, so
    // nothing here may reach the editor's preview.
    explicit PrintPreviewWindow(ContainerControl1 &editor);

    void Layout();
    void CreateControls();
    void bindHandlers();
    // The controls' Open handlers, then the Open event.
    void open();

    QLineEdit *offsetField(PrintOffset offset) const;
    void openOffsetField(PrintOffset offset);
    bool offsetKeyDown(PrintOffset offset, const QString &key);
    // The user is done with the field (Return, the focus leaving it, the
    // window closing): a number the sheet prints otherwise ("300", "3.7")
    // shows as the offset in use, in the field and in the project, and the
    // field's next change is a new undo step.
    void finishOffsetField(PrintOffset offset);
    // A key changed the field's text: the page shows the offset it holds.
    void showTypedOffset(PrintOffset offset);
    void stepOffset(PrintOffset offset, int points);
    void chooseOrientation(QPageLayout::Orientation orientation);
    // Refresh with background erase, then the sheet drawn again.
    void redrawPage();

    ContainerControl1 &m_editor;
};
