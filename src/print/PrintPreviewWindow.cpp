#include "print/PrintPreviewWindow.h"

#include "core/TextNumber.h"
#include "core/UnhandledException.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/form/FormControls.h"
#include "editor/form/SpacingFieldFilter.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/Canvas.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/UpDownArrows.h"
#include "platform/KeyCode.h"
#include "print/PageRenderer.h"
#include "print/PreviewCanvas.h"
#include "project/LabelGeometry.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

using namespace FormControls;

namespace {

const QRect PageRect(11, 110, PrintPreviewWindow::LandscapePage.width(), PrintPreviewWindow::LandscapePage.height());

QGroupBox *groupBox(QWidget *parent, const char *name, const QRect &windowRect, const QString &caption)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(systemFont(0, false));
    setEditorGeometry(box, windowRect);
    return box;
}

QLineEdit *numberField(QWidget *parent, const char *name, const QRect &windowRect)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    setEditorGeometry(field, windowRect);
    field->setFrame(true);
    setColours(field, QColor(232, 232, 232), QColor(0, 0, 0));
    field->setFont(systemFont(0, true));
    field->setAlignment(Qt::AlignCenter);
    // Reached by a click only: Tab never moves into it.
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

UpDownArrows *arrows(QWidget *parent, const char *name, const QRect &windowRect)
{
    auto *control = new UpDownArrows(parent);
    control->setObjectName(QLatin1String(name));
    setEditorGeometry(control, windowRect);
    return control;
}

QRadioButton *radioButton(QWidget *parent, const char *name, const QRect &windowRect, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(systemFont(0, false));
    setEditorGeometry(button, windowRect);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

PictureButton *menuButton(QWidget *parent, const char *name, const QRect &windowRect, const QString &pictureSet,
                          const char *captionName, const QString &caption)
{
    PictureButton *button = pictureButton(parent, name, windowRect, pictureSet);
    button->setFocusPolicy(Qt::NoFocus);
    button->addCaption(QLatin1String(captionName), caption, QPoint(72, 10), QSize(100, 20), 0, QColor(64, 64, 64));
    return button;
}

} // namespace

PrintPreviewWindow::PrintPreviewWindow(ContainerControl1 &editor)
    : QWidget(&editor, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_editor(editor)
{
    Layout();
    CreateControls();
    bindHandlers();
}

PrintPreviewWindow::~PrintPreviewWindow()
{
    // A field losing the focus as the window goes ends no edit.
    TextPrintingTweakTop->disconnect(this);
    TextPrintingTweakBottom->disconnect(this);
    ToolButtonPrint2->clearHandlers();
    ToolButtonPrint3->clearHandlers();
    UpDownArrows1->clearHandlers();
    UpDownArrows2->clearHandlers();
}

// --- The one window -------------------------------------------------------------------------

PrintPreviewWindow &PrintPreviewWindow::fetch(ContainerControl1 &editor)
{
    if (PrintPreviewWindow *window = existing())
        return *window;
    PrintPreviewWindow *window = instance(editor);
    // A window whose opening failed goes again, so the next fetch builds a
    // whole one instead of finding it half opened.
    auto unfinished = qScopeGuard([window] { delete window; });
    window->open();
    unfinished.dismiss();
    window->show();
    return *window;
}

void PrintPreviewWindow::drawFor(ContainerControl1 &editor)
{
    fetch(editor).drawSheet();
}

PrintPreviewWindow &PrintPreviewWindow::showFor(ContainerControl1 &editor)
{
    PrintPreviewWindow &window = fetch(editor);
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

QPoint PrintPreviewWindow::placement(const QSize &available)
{
    // The differences are whole pixels, halved as real numbers and made
    // whole again as every coordinate of the program is.
    return {LabelGeometry::whole((available.width() - FormWidth) / 2.0),
            LabelGeometry::whole((available.height() - FormHeight) / 2.0 + 75)};
}

void PrintPreviewWindow::drawSheet()
{
    CanvasPreview->drawSheet(PageRenderer(SheetInput::fromEditor(m_editor)));
}

// --- Building ----------------------------------------------------------------------------------

void PrintPreviewWindow::Layout()
{
    setObjectName(QStringLiteral("PrintPreviewWindow"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(FormWidth, FormHeight);
    // Closed, it goes: the next opening builds a window from the form again.
    setAttribute(Qt::WA_DeleteOnClose);
}

void PrintPreviewWindow::CreateControls()
{
    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setBackdrop(Pictures::transparentpixel());
    Canvas1->setGeometry(0, 0, FormWidth, FormHeight);
    Canvas1->setFocusPolicy(Qt::NoFocus);

    CanvasPreview = new PreviewCanvas(Canvas1);
    CanvasPreview->setObjectName(QStringLiteral("CanvasPreview"));
    setEditorGeometry(CanvasPreview, PageRect);
    CanvasPreview->setFocusPolicy(Qt::NoFocus);

    // The white sheet lies under the page's drawing, which is transparent
    // where nothing was drawn: the paper never hides the sheet.
    Paper = new QFrame(Canvas1);
    Paper->setObjectName(QStringLiteral("Paper"));
    setEditorGeometry(Paper, PageRect);
    Paper->setFrameStyle(QFrame::Box | QFrame::Plain);
    Paper->setLineWidth(1);
    setColours(Paper, Qt::white, Qt::black);
    Paper->setAutoFillBackground(true);
    Paper->stackUnder(CanvasPreview);

    GroupBox2 = groupBox(Canvas1, "GroupBox2", QRect(303, 19, 293, 61), QStringLiteral("Vertical Text Allignment"));
    UpDownArrows1 = arrows(GroupBox2, "UpDownArrows1", QRect(457, 41, 13, 30));
    UpDownArrows2 = arrows(GroupBox2, "UpDownArrows2", QRect(563, 40, 13, 30));
    TextPrintingTweakBottom = numberField(GroupBox2, "TextPrintingTweakBottom", QRect(518, 42, 39, 25));
    TextPrintingTweakTop = numberField(GroupBox2, "TextPrintingTweakTop", QRect(412, 43, 39, 25));
    CanvasPrintingTop = icon(GroupBox2, "CanvasPrintingTop", QRect(376, 40, 30, 30), PictureName::PrintingTop,
                             QStringLiteral("Adjust Top Text Down"));
    CanvasPrintingBottom = icon(GroupBox2, "CanvasPrintingBottom", QRect(482, 40, 30, 30),
                                PictureName::PrintingBottom, QStringLiteral("Adjust BottomText Up"));
    CanvasPrintalign = icon(GroupBox2, "CanvasPrintalign", QRect(316, 35, 50, 40), PictureName::MenuPrintAlign);

    GroupBox1 = groupBox(Canvas1, "GroupBox1", QRect(11, 19, 267, 61), QStringLiteral("Page Setup"));
    Portrait = radioButton(GroupBox1, "Portrait", QRect(191, 45, 77, 20), QStringLiteral("Portrait"));
    Landscape = radioButton(GroupBox1, "Landscape", QRect(91, 45, 95, 20), QStringLiteral("Landscape"));
    Landscape->setChecked(true);
    Canvas2 = icon(GroupBox1, "Canvas2", QRect(24, 35, 50, 40), PictureName::MenuPageSetp);
    setTabOrder(Portrait, Landscape);

    ToolButtonPrint2 = menuButton(Canvas1, "ToolButtonPrint2", QRect(623, 7, 180, 40), PictureName::MenuPrint,
                                  "MenuLabelPrint", QStringLiteral("Print Label"));
    MenuLabelPrint = ToolButtonPrint2->findChild<QLabel *>(QStringLiteral("MenuLabelPrint"));
    ToolButtonPrint3 = menuButton(Canvas1, "ToolButtonPrint3", QRect(623, 59, 180, 40), PictureName::MenuExit,
                                  "MenuLabelCancel", QStringLiteral("Cancel"));
    MenuLabelCancel = ToolButtonPrint3->findChild<QLabel *>(QStringLiteral("MenuLabelCancel"));

    // Counts from here and fires once, if the window is still open.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(TimerPeriod);
    connect(Timer1, &QTimer::timeout, this, [this] { guardEvent([this] { Timer1_Action(); }); });
    Timer1->start();
}

void PrintPreviewWindow::bindHandlers()
{
    UpDownArrows1->handlers.Down = [this] { UpDownArrows1_Down(); };
    UpDownArrows1->handlers.Up = [this] { UpDownArrows1_Up(); };
    UpDownArrows2->handlers.Down = [this] { UpDownArrows2_Down(); };
    UpDownArrows2->handlers.Up = [this] { UpDownArrows2_Up(); };

    SpacingFieldFilter::install(
        TextPrintingTweakBottom, [this](const QString &key) { return TextPrintingTweakBottom_KeyDown(key); },
        SpacingFieldFilter::Numbers::Signed);
    SpacingFieldFilter::install(
        TextPrintingTweakTop, [this](const QString &key) { return TextPrintingTweakTop_KeyDown(key); },
        SpacingFieldFilter::Numbers::Signed);
    // Every change, also one the program makes, stores the offset.
    connect(TextPrintingTweakBottom, &QLineEdit::textChanged, this,
            [this] { guardEvent([this] { TextPrintingTweakBottom_TextChange(); }); });
    connect(TextPrintingTweakTop, &QLineEdit::textChanged, this,
            [this] { guardEvent([this] { TextPrintingTweakTop_TextChange(); }); });
    // What the user types shows at once. The arrows draw by themselves.
    for (PrintOffset offset : {PrintOffset::Top, PrintOffset::Bottom})
        connect(offsetField(offset), &QLineEdit::textEdited, this,
                [this, offset] { guardEvent([this, offset] { showTypedOffset(offset); }); });
    // Leaving a field ends its typing (Return ends it in KeyDown).
    for (PrintOffset offset : {PrintOffset::Top, PrintOffset::Bottom})
        connect(offsetField(offset), &QLineEdit::editingFinished, this,
                [this, offset] { guardEvent([this, offset] { finishOffsetField(offset); }); });

    // Only a click chooses: the form's own Landscape runs nothing, and a
    // click on the orientation in force redraws as any other.
    connect(Portrait, &QRadioButton::clicked, this, [this] { guardEvent([this] { Portrait_Action(); }); });
    connect(Landscape, &QRadioButton::clicked, this, [this] { guardEvent([this] { Landscape_Action(); }); });

    ToolButtonPrint2->handlers.MouseUp = [this](int, int) { ToolButtonPrint2_MouseUp(); };
    ToolButtonPrint3->handlers.MouseUp = [this](int, int) { ToolButtonPrint3_MouseUp(); };

    // Escape is the program's command that closes the preview; while this
    // modal window is in front the main window's key cannot reach it. The
    // shortcut takes it wherever the focus is (the offset fields refuse it
    // as a typed key); a key sent to the window itself ends in
    // keyPressEvent.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { guardEvent([this] { close(); }); });
}

void PrintPreviewWindow::closeEvent(QCloseEvent *event)
{
    // Closing ends the typing in both fields, whichever had the focus.
    guardEvent([this] {
        finishOffsetField(PrintOffset::Top);
        finishOffsetField(PrintOffset::Bottom);
    });
    QWidget::closeEvent(event);
}

void PrintPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PrintPreviewWindow::open()
{
    CanvasPreview_Open();
    TextPrintingTweakBottom_Open();
    TextPrintingTweakTop_Open();
    Event_Open();
}

// --- Opening and the timer ---------------------------------------------------------------------

void PrintPreviewWindow::Event_Open()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty())
        move(placement(screens.constFirst()->availableGeometry().size()));
    // The opening is where the strips go to the grid for this window: the
    // editor's PrintPreview commits them, unless the command that builds the
    // window has just done so.
    CanvasPreview->refreshErasingBackground();
    m_editor.PrintPreview();
}

void PrintPreviewWindow::Timer1_Action()
{
    redrawPage();
}

void PrintPreviewWindow::redrawPage()
{
    CanvasPreview->refreshErasingBackground();
    drawSheet();
}

// --- Orientation ---------------------------------------------------------------------------------

void PrintPreviewWindow::CanvasPreview_Open()
{
    // No paper named: the print takes the printer's own paper. Nothing asks
    // the printing system here.
    QPageLayout layout;
    layout.setOrientation(QPageLayout::Landscape);
    m_editor.PrinterPageSetup = layout;
}

void PrintPreviewWindow::Portrait_Action()
{
    chooseOrientation(QPageLayout::Portrait);
}

void PrintPreviewWindow::Landscape_Action()
{
    chooseOrientation(QPageLayout::Landscape);
}

void PrintPreviewWindow::chooseOrientation(QPageLayout::Orientation orientation)
{
    if (!m_editor.PrinterPageSetup)
        m_editor.PrinterPageSetup.emplace();
    m_editor.PrinterPageSetup->setOrientation(orientation);
    const QSize page = orientation == QPageLayout::Landscape ? LandscapePage : PortraitPage;
    Paper->resize(page);
    CanvasPreview->resize(page);
    redrawPage();
}

// --- Print offsets -------------------------------------------------------------------------------

QLineEdit *PrintPreviewWindow::offsetField(PrintOffset offset) const
{
    return offset == PrintOffset::Top ? TextPrintingTweakTop : TextPrintingTweakBottom;
}

void PrintPreviewWindow::openOffsetField(PrintOffset offset)
{
    // Setting the text stores it back, through the field's TextChange.
    offsetField(offset)->setText(m_editor.openPrintOffset(offset));
}

void PrintPreviewWindow::TextPrintingTweakTop_Open()
{
    openOffsetField(PrintOffset::Top);
}

void PrintPreviewWindow::TextPrintingTweakBottom_Open()
{
    openOffsetField(PrintOffset::Bottom);
}

void PrintPreviewWindow::TextPrintingTweakTop_TextChange()
{
    m_editor.storePrintOffset(PrintOffset::Top, TextPrintingTweakTop->text());
}

void PrintPreviewWindow::TextPrintingTweakBottom_TextChange()
{
    m_editor.storePrintOffset(PrintOffset::Bottom, TextPrintingTweakBottom->text());
}

void PrintPreviewWindow::showTypedOffset(PrintOffset offset)
{
    // Qt reports a typed change before the change itself, whose TextChange
    // stores the offset: it is stored here first, so that the page shows the
    // offset the field holds, the one Print Label prints with.
    m_editor.storePrintOffset(offset, offsetField(offset)->text());
    redrawPage();
}

bool PrintPreviewWindow::TextPrintingTweakTop_KeyDown(const QString &key)
{
    return offsetKeyDown(PrintOffset::Top, key);
}

bool PrintPreviewWindow::TextPrintingTweakBottom_KeyDown(const QString &key)
{
    return offsetKeyDown(PrintOffset::Bottom, key);
}

bool PrintPreviewWindow::offsetKeyDown(PrintOffset offset, const QString &key)
{
    // Return ends the typing before the filter selects the text, so the
    // selection holds the text the field ends with.
    if (KeyCode::is(key, KeyCode::Return))
        finishOffsetField(offset);
    return SpacingFieldFilter::keyDown(offsetField(offset), key, SpacingFieldFilter::Numbers::Signed);
}

void PrintPreviewWindow::finishOffsetField(PrintOffset offset)
{
    // The sheet already uses the settled offset; only the text follows it.
    // An unchanged text is not set again, which would move the cursor and
    // empty the field's undo.
    QLineEdit *field = offsetField(offset);
    const QString shown = m_editor.finishPrintOffset(offset, field->text());
    if (shown != field->text())
        field->setText(shown);
}

void PrintPreviewWindow::stepOffset(PrintOffset offset, int points)
{
    const int value = m_editor.stepPrintOffset(offset, points);
    offsetField(offset)->setText(TextNumber::fromNumber(value));
    redrawPage();
}

// Up moves a text row up on the paper on both arrows: the top offset counts
// upwards, the bottom one downwards.
void PrintPreviewWindow::UpDownArrows1_Up()
{
    stepOffset(PrintOffset::Top, +1);
}

void PrintPreviewWindow::UpDownArrows1_Down()
{
    stepOffset(PrintOffset::Top, -1);
}

void PrintPreviewWindow::UpDownArrows2_Up()
{
    stepOffset(PrintOffset::Bottom, -1);
}

void PrintPreviewWindow::UpDownArrows2_Down()
{
    stepOffset(PrintOffset::Bottom, +1);
}

// --- Print Label and Cancel ---------------------------------------------------------------------

void PrintPreviewWindow::ToolButtonPrint2_MouseUp()
{
    ToolButtonPrint2->setBackdrop(PictureName::MenuPrintOver);
    // A cancelled or failed print closes the window as a printed one does.
    m_editor.PrintFiles();
    close();
}

void PrintPreviewWindow::ToolButtonPrint3_MouseUp()
{
    ToolButtonPrint3->setBackdrop(PictureName::MenuExitOver);
    close();
}
