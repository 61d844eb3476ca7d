#include "PrintDialogScript.h"
#include "editor/OpenedEditorTest.h"

#include "core/TextNumber.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/Canvas.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/UpDownArrows.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/Graphics.h"
#include "platform/MessageBoxService.h"
#include "print/LabelSheetPrinter.h"
#include "print/PageRenderer.h"
#include "print/PreviewCanvas.h"
#include "print/PrintPreviewWindow.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr QRect LandscapePageRect(11, 110, 792, 612);
constexpr QRect PortraitPageRect(11, 110, 612, 792);

const QString TooManyPoints = QStringLiteral(" You cannot have a label with more than 48 points across.");

// A sheet as the renderer draws it on its own, on a transparent page of the
// size given.
QImage rendered(const SheetInput &input, const QSize &page)
{
    QImage image(page, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Graphics g(&painter, QRect(QPoint(), page));
    PageRenderer(input).draw(g);
    return image;
}

// The sheet of the editor's shown patchbay.
QImage rendered(const ContainerControl1 &editor, const QSize &page)
{
    return rendered(SheetInput::fromEditor(editor), page);
}

// The editor's sheet at the offsets given, whatever the editor holds.
QImage renderedAt(const ContainerControl1 &editor, int top, int bottom)
{
    SheetInput input = SheetInput::fromEditor(editor);
    input.tweakTop = top;
    input.tweakBottom = bottom;
    return rendered(input, PrintPreviewWindow::LandscapePage);
}

// The offset a field's whole-number text stands for.
int offsetIn(const QLineEdit *field)
{
    return int(TextNumber::toNumber(field->text()));
}

void fireTimer(QTimer *timer)
{
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// Message boxes that act on the window behind them as a box on the screen
// does: each takes the focus, and the event loop it runs fires the preview's
// timer if it is still to come (as it does a second after the window was
// built, however long the box stays up). Each box is answered OK; the texts
// are kept, with the most boxes that stood one over another.
class ModalBoxes {
public:
    ModalBoxes()
        : m_previous(MessageBoxService::setAnswerSource(
              [this](const MessageBoxService::Message &message) { return answer(message); }))
    {
    }
    ~ModalBoxes() { MessageBoxService::setAnswerSource(std::move(m_previous)); }
    ModalBoxes(const ModalBoxes &) = delete;
    ModalBoxes &operator=(const ModalBoxes &) = delete;

    QStringList texts;
    int deepest = 0;

private:
    int answer(const MessageBoxService::Message &message)
    {
        texts << message.text;
        deepest = std::max(deepest, ++m_open);
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        PrintPreviewWindow *preview = PrintPreviewWindow::existing();
        if (preview && preview->Timer1->isActive())
            fireTimer(preview->Timer1);
        --m_open;
        return MessageBoxService::OkCode;
    }

    int m_open = 0;
    MessageBoxService::AnswerSource m_previous;
};

QString offsetCell(const ContainerControl1 &e, int column)
{
    return e.document().Cell(PatchbayBlock::ProjectRow, column);
}

} // namespace

// The print preview window over an opened editor whose host builds, draws
// and shows the real window, as the program's host does. Each draw the host
// is asked for is one sheet drawn on the page.
class TestPrintPreviewWindow : public OpenedEditorTest {
    Q_OBJECT
private:
    int draws() const { return m_host->count(QStringLiteral("drawPrintPreview")); }
    static PrintPreviewWindow *window() { return PrintPreviewWindow::existing(); }
    // A closed window goes once the event loop deletes it.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    PrintPreviewWindow *openedByPrint()
    {
        m_editor->PrintPreview();
        return window();
    }

    // A label in each text row of both strips, so that each offset moves
    // some of the sheet's pixels.
    void labelEveryRow()
    {
        m_editor->GridList->setCell(0, 0, QStringLiteral("IN 1"));
        m_editor->GridList->setCell(1, 2, QStringLiteral("IN 2"));
        m_editor->GridList2->setCell(0, 4, QStringLiteral("OUT 1"));
        m_editor->GridList2->setCell(1, 6, QStringLiteral("OUT 2"));
    }

    // Patchbay 1 with a layout every recall refuses, as a file may hold it.
    void storeRefusedLayout()
    {
        m_editor->document().setCell(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(1)), PatchbayBlock::Points,
                                     QStringLiteral("60"));
    }

    // The window in front, with the focus in the field.
    static void clickInto(PrintPreviewWindow *w, QLineEdit *field)
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
    }

private slots:
    void init()
    {
        openEditor();
        m_host->onDrawPrintPreview = [](ContainerControl1 &editor) { PrintPreviewWindow::drawFor(editor); };
        m_host->onShowPrintPreview = [](ContainerControl1 &editor) { return &PrintPreviewWindow::showFor(editor); };
        m_host->onPrintLabelSheet = [](const ContainerControl1 &editor) { return LabelSheetPrinter::print(editor); };
        m_host->calls.clear();
    }

    // The window goes with its editor.
    void cleanup()
    {
        closeEditor();
        QVERIFY(!window());
    }

    void placement_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("1280 x 777") << QSize(1280, 777) << QPoint(233, 6);
        QTest::newRow("1440 x 877") << QSize(1440, 877) << QPoint(313, 56);
        QTest::newRow("as high as the window") << QSize(1440, 915) << QPoint(313, 75);
        QTest::newRow("150 lower") << QSize(1440, 765) << QPoint(313, 0);
        QTest::newRow("odd differences") << QSize(1451, 952) << QPoint(318, 93);
        QTest::newRow("smaller than the window") << QSize(800, 600) << QPoint(-7, -82);
    }
    void placement()
    {
        QFETCH(QSize, available);
        QFETCH(QPoint, place);
        QCOMPARE(PrintPreviewWindow::placement(available), place);
    }

    // A new window comes up as the form has it: landscape, both offsets
    // read from the project, a new landscape page with no paper named, and
    // its timer counting once.
    void aNewWindowStartsFromTheForm()
    {
        PrintPreviewWindow *w = openedByPrint();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Print Preview"));
        QCOMPARE(w->size(), QSize(814, 915));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        QVERIFY(!(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

        QVERIFY(w->Landscape->isChecked());
        QVERIFY(!w->Portrait->isChecked());
        QCOMPARE(w->CanvasPreview->geometry().translated(w->Canvas1->pos()), LandscapePageRect);
        QCOMPARE(w->Paper->geometry().translated(w->Canvas1->pos()), LandscapePageRect);
        QCOMPARE(w->GroupBox1->title(), QStringLiteral("Page Setup"));
        QCOMPARE(w->GroupBox2->title(), QStringLiteral("Vertical Text Allignment"));
        QCOMPARE(w->CanvasPrintingTop->toolTip(), QStringLiteral("Adjust Top Text Down"));
        QCOMPARE(w->CanvasPrintingBottom->toolTip(), QStringLiteral("Adjust BottomText Up"));
        QCOMPARE(w->MenuLabelPrint->text(), QStringLiteral("Print Label"));
        QCOMPARE(w->MenuLabelCancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(w->ToolButtonPrint2->Backdrop(), QString(PictureName::MenuPrint));
        QCOMPARE(w->ToolButtonPrint3->Backdrop(), QString(PictureName::MenuExit));
        // Tab reaches the orientation only.
        QCOMPARE(w->TextPrintingTweakTop->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(w->TextPrintingTweakBottom->focusPolicy(), Qt::ClickFocus);
        QVERIFY(w->Portrait->focusPolicy() & Qt::TabFocus);

        // A new project's empty cells get the defaults, written back.
        QCOMPARE(w->TextPrintingTweakTop->text(), QStringLiteral("2"));
        QCOMPARE(w->TextPrintingTweakBottom->text(), QStringLiteral("-2"));
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetTop), QStringLiteral("2"));
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetBottom), QStringLiteral("-2"));

        QVERIFY(m_editor->PrinterPageSetup);
        QCOMPARE(m_editor->PrinterPageSetup->orientation(), QPageLayout::Landscape);
        QVERIFY(!m_editor->PrinterPageSetup->pageSize().isValid());

        QVERIFY(w->Timer1->isActive());
        QVERIFY(w->Timer1->isSingleShot());
        QCOMPARE(w->Timer1->interval(), 1000);
    }

    // Print with no window: the opening draws, the command draws again; the
    // timer draws once more from the window itself, and fires no second time.
    void printWithNoWindowDrawsTwiceThenOnceFromTheTimer()
    {
        PrintPreviewWindow *w = openedByPrint();
        QCOMPARE(draws(), 2);
        QCOMPARE(m_editor->FileIsDirty(), 1);
        fireTimer(w->Timer1);
        QCOMPARE(draws(), 2);
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(w->CanvasPreview->drawing(), rendered(*m_editor, PrintPreviewWindow::LandscapePage));
    }

    // A stored layout the recall refuses ("60" points, as a file may hold)
    // is told once by each road into the preview, and never in a second box
    // over the first, however long the box stays up.
    void aRefusedStoredLayoutIsToldOnce_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Print") << "print";
        QTest::newRow("toolbar") << "toolbar";
        QTest::newRow("debug panel") << "debug";
    }
    void aRefusedStoredLayoutIsToldOnce()
    {
        QFETCH(QString, road);
        storeRefusedLayout();
        ModalBoxes boxes;
        if (road == QLatin1String("print"))
            m_editor->PrintPreview();
        else if (road == QLatin1String("toolbar"))
            m_editor->ToolButtonPrint_MouseDown(0, 0);
        else
        {
            m_editor->ensureDebugPanel();
            m_editor->ButtonPrintPreviewtemp->click();
        }
        PrintPreviewWindow *w = window();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        if (w->Timer1->isActive())
            fireTimer(w->Timer1);
        QCOMPARE(boxes.texts, QStringList{TooManyPoints});
        QCOMPARE(boxes.deepest, 1);
    }

    // Nothing in the window commits or recalls the patchbay, since nothing
    // can change the strips while it is in front: typing, the arrows, the
    // orientation and the timer tell no caution of a refused stored layout,
    // and no box takes the focus from a field halfway through a number.
    void nothingInTheWindowRecallsThePatchbay_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("typed -12") << "-12";
        QTest::newRow("typed 1.5") << "1.5";
        QTest::newRow("arrow") << "arrow";
        QTest::newRow("orientation") << "orientation";
        QTest::newRow("timer") << "timer";
    }
    void nothingInTheWindowRecallsThePatchbay()
    {
        QFETCH(QString, action);
        labelEveryRow();
        storeRefusedLayout();
        ModalBoxes boxes;
        PrintPreviewWindow *w = openedByPrint();
        QCOMPARE(boxes.texts, QStringList{TooManyPoints});
        QLineEdit *field = w->TextPrintingTweakTop;
        clickInto(w, field);

        QSize page = PrintPreviewWindow::LandscapePage;
        if (action == QLatin1String("arrow")) {
            QTest::mouseClick(w->UpDownArrows1->upArrow(), Qt::LeftButton);
        } else if (action == QLatin1String("orientation")) {
            QTest::mouseClick(w->Portrait, Qt::LeftButton);
            page = PrintPreviewWindow::PortraitPage;
        } else if (action == QLatin1String("timer")) {
            fireTimer(w->Timer1);
        } else {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, action);
            QCOMPARE(field->text(), action);
            QVERIFY(field->hasFocus());
        }
        QCOMPARE(boxes.texts, QStringList{TooManyPoints});
        QCOMPARE(w->CanvasPreview->drawing(), rendered(*m_editor, page));
    }

    // Print on an open window draws over what the page shows: no new window,
    // no new timer, no refresh.
    void printOnAnOpenWindowDrawsOverThePage()
    {
        PrintPreviewWindow *w = openedByPrint();
        const int timerId = w->Timer1->timerId();
        m_editor->TextClientName->setText(QStringLiteral("Studio B"));
        m_editor->PrintPreview();
        QCOMPARE(window(), w);
        QCOMPARE(draws(), 3);
        QCOMPARE(w->Timer1->timerId(), timerId);
        // Both names lie on the page, one over the other.
        QVERIFY(w->CanvasPreview->drawing() != rendered(*m_editor, PrintPreviewWindow::LandscapePage));

        // A refresh first leaves the one sheet alone.
        fireTimer(w->Timer1);
        QCOMPARE(w->CanvasPreview->drawing(), rendered(*m_editor, PrintPreviewWindow::LandscapePage));
    }

    // What the user sees: the sheet as the renderer draws it, on the white
    // paper with its black edge.
    void thePageShowsTheRenderersSheetOnWhitePaper()
    {
        m_editor->GridList->setCell(0, 0, QStringLiteral("IN 1"));
        m_editor->GridList2->setCell(1, 3, QStringLiteral("OUT"));
        PrintPreviewWindow *w = openedByPrint();
        fireTimer(w->Timer1);

        QImage expected(LandscapePageRect.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setPen(Qt::black);
            painter.drawRect(QRect(QPoint(), LandscapePageRect.size()).adjusted(0, 0, -1, -1));
            painter.drawImage(QPoint(), rendered(*m_editor, LandscapePageRect.size()));
        }
        const QImage shown = w->grab(LandscapePageRect).toImage().convertToFormat(expected.format());
        QCOMPARE(shown, expected);
    }

    // A window closed before its timer fires takes the timer with it; every
    // opening starts afresh, whatever the one before changed.
    void everyOpeningIsANewWindow()
    {
        PrintPreviewWindow *first = openedByPrint();
        QPointer<QTimer> firstTimer = first->Timer1;
        QTest::mouseClick(first->Portrait, Qt::LeftButton);
        m_editor->document().setCell(PatchbayBlock::ProjectRow, PatchbayBlock::PrintOffsetTop, QStringLiteral("7"));
        first->close();
        settle();
        QVERIFY(!window());
        QVERIFY(!firstTimer);

        const int before = draws();
        PrintPreviewWindow *second = openedByPrint();
        QVERIFY(second);
        QCOMPARE(draws(), before + 2);
        QVERIFY(second->Landscape->isChecked());
        QCOMPARE(second->CanvasPreview->size(), PrintPreviewWindow::LandscapePage);
        QCOMPARE(m_editor->PrinterPageSetup->orientation(), QPageLayout::Landscape);
        QCOMPARE(second->TextPrintingTweakTop->text(), QStringLiteral("7"));
        QCOMPARE(m_editor->PrintTweakTop, 7);
        QVERIFY(second->Timer1->isActive());
    }

    // The stored offsets as a file may hold them: shown as they are (a
    // number's surrounding blanks taken off, as from a paste), read as their
    // leading number within a byte's range; a number the sheet prints
    // otherwise shows as the offset in use.
    void storedOffsetsAreShownAsTheyAre_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("letters") << "abc" << "abc" << 0;
        QTest::newRow("beyond a double") << "1e999" << "1e999" << 0;
        QTest::newRow("leading space") << " 5" << "5" << 5;
        QTest::newRow("300") << "300" << "127" << 127;
        QTest::newRow("lone minus") << "-" << "-" << 0;
    }
    void storedOffsetsAreShownAsTheyAre()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, value);
        m_editor->document().setCell(PatchbayBlock::ProjectRow, PatchbayBlock::PrintOffsetBottom, stored);
        PrintPreviewWindow *w = openedByPrint();
        QCOMPARE(w->TextPrintingTweakBottom->text(), shown);
        QCOMPARE(int(m_editor->PrintTweakBottom), value);
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetBottom), shown);
        QCOMPARE(m_editor->PrintTweakTop, 2);
    }

    // Typed into a field, an offset is stored as typed and used within its
    // range, and the page shows it at once.
    void typedOffsetsAreStoredAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("value");
        QTest::newRow("300") << "300" << "300" << 127;
        QTest::newRow("-129") << "-129" << "-129" << -128;
        QTest::newRow("1.5") << "1.5" << "1.5" << 1;
        QTest::newRow("lone minus") << "-" << "-" << 0;
        QTest::newRow("12-") << "12-" << "12-" << 12;
        QTest::newRow("letters and signs refused") << "a +,5" << "5" << 5;
    }
    void typedOffsetsAreStoredAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, value);
        PrintPreviewWindow *w = openedByPrint();
        QLineEdit *field = w->TextPrintingTweakTop;
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetTop), QString());
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), stored);
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetTop), stored);
        QCOMPARE(int(m_editor->PrintTweakTop), value);
        QCOMPARE(m_editor->PrintTweakBottom, -2);
        QCOMPARE(w->CanvasPreview->drawing(), rendered(*m_editor, PrintPreviewWindow::LandscapePage));
    }

    // After every key the page shows exactly the offset its field holds,
    // which is the one Print Label prints with.
    void thePageFollowsEveryKey_data()
    {
        QTest::addColumn<bool>("top");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("top field") << true << QStringList{"End", "0", "Backspace", "5"};
        QTest::newRow("bottom field") << false << QStringList{"End", "5", "Backspace", "Backspace", "7"};
        QTest::newRow("a value replaced") << true << QStringList{"SelectAll", "9", "SelectAll", "-", "3"};
        QTest::newRow("a value deleted") << false << QStringList{"SelectAll", "Delete", "4"};
    }
    void thePageFollowsEveryKey()
    {
        QFETCH(bool, top);
        QFETCH(QStringList, keys);
        labelEveryRow();
        PrintPreviewWindow *w = openedByPrint();
        // The Print command draws over the opening's sheet; the timer leaves
        // the page with one, as a key that changes nothing finds it.
        fireTimer(w->Timer1);
        // The labels move with each offset.
        QVERIFY(renderedAt(*m_editor, 2, -2) != renderedAt(*m_editor, 3, -2));
        QVERIFY(renderedAt(*m_editor, 2, -2) != renderedAt(*m_editor, 2, -3));
        QLineEdit *field = top ? w->TextPrintingTweakTop : w->TextPrintingTweakBottom;
        clickInto(w, field);

        for (const QString &key : keys) {
            if (key == QLatin1String("End"))
                QTest::keyClick(field, Qt::Key_End);
            else if (key == QLatin1String("Backspace"))
                QTest::keyClick(field, Qt::Key_Backspace);
            else if (key == QLatin1String("Delete"))
                QTest::keyClick(field, Qt::Key_Delete);
            else if (key == QLatin1String("SelectAll"))
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            else
                QTest::keyClicks(field, key);
            const int topOffset = offsetIn(w->TextPrintingTweakTop);
            const int bottomOffset = offsetIn(w->TextPrintingTweakBottom);
            QCOMPARE(w->CanvasPreview->drawing(), renderedAt(*m_editor, topOffset, bottomOffset));
            QCOMPARE(int(m_editor->PrintTweakTop), topOffset);
            QCOMPARE(int(m_editor->PrintTweakBottom), bottomOffset);
        }
    }

    // The tester's road: click the field, Ctrl+A, type, then finish with
    // it. The typed text stands while typing; once done, the field, the
    // project and a file saved afterwards hold the offset the sheet uses.
    void finishingAFieldShowsWhatPrints_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("5, Return") << "5" << "Return" << "5" << 5;
        QTest::newRow("-9992, Return") << "-9992" << "Return" << "-128" << -128;
        QTest::newRow("300, Tab") << "300" << "Tab" << "127" << 127;
        QTest::newRow("3.7, Cancel") << "3.7" << "Cancel" << "3" << 3;
        QTest::newRow("-12, Tab") << "-12" << "Tab" << "-12" << -12;
        QTest::newRow("lone minus, Return") << "-" << "Return" << "-" << 0;
    }
    void finishingAFieldShowsWhatPrints()
    {
        QFETCH(QString, typed);
        QFETCH(QString, finish);
        QFETCH(QString, shown);
        QFETCH(int, value);
        PrintPreviewWindow *w = openedByPrint();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QLineEdit *field = w->TextPrintingTweakTop;
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());

        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        QCOMPARE(w->CanvasPreview->drawing(), rendered(*m_editor, PrintPreviewWindow::LandscapePage));

        if (finish == QLatin1String("Return")) {
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(field->selectedText(), shown);
        } else if (finish == QLatin1String("Tab")) {
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY(!field->hasFocus());
        } else {
            QTest::mouseClick(w->ToolButtonPrint3, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        }
        QCOMPARE(field->text(), shown);
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetTop), shown);
        QCOMPARE(int(m_editor->PrintTweakTop), value);
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetBottom), QStringLiteral("-2"));
        settle();

        FileDialogScript dialogs;
        const QString path = filePath(QStringLiteral("offsets.lbl"));
        dialogs.queuePath(path);
        m_editor->SavingFiles();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(QString::fromUtf8(lines.at(PatchbayBlock::ProjectRow).split(',').at(PatchbayBlock::PrintOffsetTop)),
                 shown);
    }

    // Each press steps its offset, shows it, stores it in patchbay 1's
    // settings row whatever patchbay is shown, and redraws once; Up moves a
    // text row up on both arrows, and the ends hold.
    void arrowsStepStoreAndRedraw_data()
    {
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("top up") << true << true << 2 << 3;
        QTest::newRow("top down") << true << false << 2 << 1;
        QTest::newRow("bottom up") << false << true << -2 << -3;
        QTest::newRow("bottom down") << false << false << -2 << -1;
        QTest::newRow("top up at 127") << true << true << 127 << 127;
        QTest::newRow("top down at -128") << true << false << -128 << -128;
        QTest::newRow("bottom down at 127") << false << false << 127 << 127;
        QTest::newRow("bottom up at -128") << false << true << -128 << -128;
    }
    void arrowsStepStoreAndRedraw()
    {
        QFETCH(bool, top);
        QFETCH(bool, up);
        QFETCH(int, from);
        QFETCH(int, to);
        const int column = top ? PatchbayBlock::PrintOffsetTop : PatchbayBlock::PrintOffsetBottom;
        m_editor->document().setCell(PatchbayBlock::ProjectRow, column, QString::number(from));
        switchTo(7);
        labelEveryRow();
        PrintPreviewWindow *w = openedByPrint();
        UpDownArrows *arrows = top ? w->UpDownArrows1 : w->UpDownArrows2;

        QTest::mouseClick(up ? arrows->upArrow() : arrows->downArrow(), Qt::LeftButton);

        // Drawn from the window, with no commit through the editor.
        QCOMPARE(draws(), 2);
        QCOMPARE(int(top ? m_editor->PrintTweakTop : m_editor->PrintTweakBottom), to);
        QCOMPARE((top ? w->TextPrintingTweakTop : w->TextPrintingTweakBottom)->text(), QString::number(to));
        QCOMPARE(offsetCell(*m_editor, column), QString::number(to));
        QCOMPARE(m_editor->document().Cell(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(7)), column), QString());
        QCOMPARE(w->CanvasPreview->drawing(), rendered(*m_editor, PrintPreviewWindow::LandscapePage));
    }

    // The step starts from the offset in use, not from the field's text.
    void anArrowReplacesATextOutOfRange()
    {
        PrintPreviewWindow *w = openedByPrint();
        w->TextPrintingTweakTop->setText(QStringLiteral("300"));
        QTest::mouseClick(w->UpDownArrows1->downArrow(), Qt::LeftButton);
        QCOMPARE(w->TextPrintingTweakTop->text(), QStringLiteral("126"));
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetTop), QStringLiteral("126"));
    }

    // Each choice sets the orientation, shapes paper and page, and redraws,
    // also the one in force.
    void orientationShapesThePageAndRedraws_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QRect>("page");
        QTest::addColumn<int>("orientation");
        QTest::newRow("portrait") << QStringList{"Portrait"} << PortraitPageRect << int(QPageLayout::Portrait);
        QTest::newRow("landscape in force") << QStringList{"Landscape"} << LandscapePageRect
                                            << int(QPageLayout::Landscape);
        QTest::newRow("portrait, then landscape")
            << QStringList{"Portrait", "Landscape"} << LandscapePageRect << int(QPageLayout::Landscape);
        QTest::newRow("portrait twice") << QStringList{"Portrait", "Portrait"} << PortraitPageRect
                                        << int(QPageLayout::Portrait);
    }
    void orientationShapesThePageAndRedraws()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QRect, page);
        QFETCH(int, orientation);
        PrintPreviewWindow *w = openedByPrint();
        for (const QString &name : clicks)
            QTest::mouseClick(w->findChild<QRadioButton *>(name), Qt::LeftButton);
        // Drawn from the window, with no commit through the editor.
        QCOMPARE(draws(), 2);
        QCOMPARE(int(m_editor->PrinterPageSetup->orientation()), orientation);
        QCOMPARE(w->Paper->geometry().translated(w->Canvas1->pos()), page);
        QCOMPARE(w->CanvasPreview->geometry().translated(w->Canvas1->pos()), page);
        // The same sheet at the same place, cut at the page's edge.
        QCOMPARE(w->CanvasPreview->drawing(), rendered(*m_editor, page.size()));
    }

    // Print Label prints with the orientation chosen, then closes the
    // window; a cancelled print closes it too.
    void printLabelPrintsThenCloses_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }
    void printLabelPrintsThenCloses()
    {
        QFETCH(bool, printed);
        PrintDialogScript dialog;
        const QString pdf = filePath(QStringLiteral("sheet.pdf"));
        if (printed)
            dialog.printToFile(pdf);
        PrintPreviewWindow *w = openedByPrint();
        QCOMPARE(dialog.shown, 0);
        QTest::mouseClick(w->Portrait, Qt::LeftButton);
        QTest::mouseClick(w->ToolButtonPrint2, Qt::LeftButton);
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(dialog.layoutShown.orientation(), QPageLayout::Portrait);
        QCOMPARE(QFileInfo::exists(pdf), printed);
        QCOMPARE(w->ToolButtonPrint2->Backdrop(), QString(PictureName::MenuPrintOver));
        QVERIFY(!w->isVisible());
        settle();
        QVERIFY(!window());
    }

    // Cancel only closes: the offsets and the orientation stay the editor's.
    void cancelOnlyCloses()
    {
        PrintDialogScript dialog;
        PrintPreviewWindow *w = openedByPrint();
        QTest::mouseClick(w->UpDownArrows1->upArrow(), Qt::LeftButton);
        QTest::mouseClick(w->Portrait, Qt::LeftButton);
        QTest::mouseClick(w->ToolButtonPrint3, Qt::LeftButton);
        settle();
        QVERIFY(!window());
        QCOMPARE(dialog.shown, 0);
        QCOMPARE(m_editor->PrintTweakTop, 3);
        QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetTop), QStringLiteral("3"));
        QCOMPARE(m_editor->PrinterPageSetup->orientation(), QPageLayout::Portrait);
    }

    // An offset typed or stepped in the preview is an undo step of its own
    // over the label edit before it. After the undo and after the redo the
    // sheet prints the offset the project holds, the one the next opening
    // shows.
    void anOffsetChangeIsItsOwnUndoStep_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("changed");
        QTest::newRow("19 typed, Return") << true << "19";
        QTest::newRow("three clicks on Up") << false << "5";
    }
    void anOffsetChangeIsItsOwnUndoStep()
    {
        QFETCH(bool, typed);
        QFETCH(QString, changed);
        ContainerControl1 &e = *m_editor;
        // A label edit as a command makes it: its snapshot, then the write.
        e.TempFileUndoMethod();
        e.side(1).writeText(0, 4, QStringLiteral("X1"));
        PrintPreviewWindow *w = openedByPrint();
        if (typed) {
            QLineEdit *field = w->TextPrintingTweakTop;
            clickInto(w, field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, changed);
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            for (int click = 0; click < 3; ++click)
                QTest::mouseClick(w->UpDownArrows1->upArrow(), Qt::LeftButton);
        }
        w->close();
        settle();
        QCOMPARE(e.document().history().UndoCurrentLevel(), 2);

        // The project, the sheet and the next opening hold one offset.
        const auto allHold = [this](const QString &offset) {
            QCOMPARE(offsetCell(*m_editor, PatchbayBlock::PrintOffsetTop), offset);
            QCOMPARE(SheetInput::fromEditor(*m_editor).tweakTop, offset.toInt());
            PrintPreviewWindow *next = openedByPrint();
            QCOMPARE(next->TextPrintingTweakTop->text(), offset);
            fireTimer(next->Timer1);
            QCOMPARE(next->CanvasPreview->drawing(), renderedAt(*m_editor, offset.toInt(), -2));
            next->close();
            settle();
        };
        const QString label = QStringLiteral("X1");
        e.UndoRecallFromTempfile();
        QCOMPARE(e.side(1).gridText(StripSide::Attribute::Text, 0, 4), label);
        allHold(QStringLiteral("2"));
        if (QTest::currentTestFailed())
            return;
        e.RedoRecallFromTempfile();
        QCOMPARE(e.side(1).gridText(StripSide::Attribute::Text, 0, 4), label);
        allHold(changed);
    }

    // The keys and arrow clicks of one offset are one step until its field
    // is done with (Return, leaving it, the window closing); an opening of
    // the window after that starts a new one.
    void eachVisitToAnOffsetIsOneStep()
    {
        ContainerControl1 &e = *m_editor;
        PrintPreviewWindow *w = openedByPrint();
        QLineEdit *field = w->TextPrintingTweakTop;
        clickInto(w, field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("19"));
        QTest::mouseClick(w->UpDownArrows1->upArrow(), Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, QStringLiteral("3"));
        w->close();
        settle();
        w = openedByPrint();
        QTest::mouseClick(w->UpDownArrows1->downArrow(), Qt::LeftButton);
        w->close();
        settle();
        QCOMPARE(e.document().history().UndoCurrentLevel(), 3);

        for (const QString &offset : {QStringLiteral("3"), QStringLiteral("20"), QStringLiteral("2")}) {
            e.UndoRecallFromTempfile();
            QCOMPARE(offsetCell(e, PatchbayBlock::PrintOffsetTop), offset);
            QCOMPARE(SheetInput::fromEditor(e).tweakTop, offset.toInt());
        }
    }

    // Escape closes the window, also from an offset field; so does the
    // window system's close.
    void escapeAndTheWindowSystemClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape") << "escape";
        QTest::newRow("escape in a field") << "field";
        QTest::newRow("window system") << "close";
    }
    void escapeAndTheWindowSystemClose()
    {
        QFETCH(QString, how);
        PrintPreviewWindow *w = openedByPrint();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (how == QLatin1String("close")) {
            QVERIFY(w->close());
        } else if (how == QLatin1String("field")) {
            w->TextPrintingTweakTop->setFocus();
            QTest::keyClick(w->TextPrintingTweakTop, Qt::Key_Escape);
        } else {
            QTest::keyClick(w, Qt::Key_Escape);
        }
        settle();
        QVERIFY(!window());
    }

    // The toolbar button shows the open window without building it again,
    // and takes its pressed picture when the window has gone.
    void theToolbarShowsTheOpenWindow()
    {
        PrintPreviewWindow *w = openedByPrint();
        QVERIFY(m_editor->ToolButtonPrint_MouseDown(0, 0));
        QCOMPARE(window(), w);
        QCOMPARE(draws(), 2);
        m_editor->ToolButtonPrint->setBackdrop(PictureName::ButtonPrinterOver);
        w->close();
        settle();
        QCOMPARE(m_editor->ToolButtonPrint->Backdrop(), QString(PictureName::ButtonPrinterDown));

        // With none open it builds one, which draws once as it opens.
        QVERIFY(m_editor->ToolButtonPrint_MouseDown(0, 0));
        QVERIFY(window());
        QVERIFY(window()->isVisible());
        QCOMPARE(draws(), 3);
    }
};

QTEST_MAIN(TestPrintPreviewWindow)
#include "tst_PrintPreviewWindow.moc"
