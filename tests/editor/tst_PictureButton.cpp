/*
 * Drives a PictureButton with enter and leave events sent straight to it and with QTest mouse
 * presses, then checks the backdrop name it reports and how often its Command handler runs. Each
 * test starts from a fresh 300x200 window that holds a 50x40 button at (10,10) with the
 * "ButtonCopy" picture set. Handlers a test assigns replace the button's own reactions, so tests
 * compare behaviour with and without them. Cleanup deletes the window, and the button goes with it
 * as its child.
 */
#include "core/ExceptionGuard.h"
#include "editor/widgets/PictureButton.h"

#include <QLabel>
#include <QTest>

// A button in a shown window, so that a release off the button still goes to
// the button that took the press.
class TestPictureButton : public QObject {
    Q_OBJECT
private:
    QWidget *m_window = nullptr;
    PictureButton *m_button = nullptr;
    // Reset in init, so each test counts only its own Command calls.
    int m_commands = 0;

    // Entry and exit are delivered as events rather than by moving the mouse; the local point
    // (5,5) lies inside the button.
    void enter() { QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5)); QCoreApplication::sendEvent(m_button, &e); }
    void leave() { QEvent e(QEvent::Leave); QCoreApplication::sendEvent(m_button, &e); }

private slots:
    void init()
    {
        m_window = new QWidget;
        m_window->resize(300, 200);
        m_button = new PictureButton(m_window);
        m_button->setGeometry(10, 10, 50, 40);
        m_button->setPictureSet(QStringLiteral("ButtonCopy"));
        m_commands = 0;
        m_button->handlers.Command = [this] { ++m_commands; };
        m_window->show();
        // Presses are sent only once the window is shown, so a release outside the button can
        // still reach the button that took the press.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup() { delete m_window; }

    void picturesFollowThePointerAndTheCommandRunsOnRelease()
    {
        // Rest shows "ButtonCopy", hover adds "Over", a press gives "Down", and the release
        // returns to "Over" because the pointer is still over the button; the command runs on the
        // release, not on the press.
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopy"));
        enter();
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopyOver"));
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopyDown"));
        QCOMPARE(m_commands, 0);
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopyOver"));
        QCOMPARE(m_commands, 1);
        leave();
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopy"));
        QCOMPARE(m_commands, 1);
    }

    void aReleaseOffTheButtonStillRunsTheCommand()
    {
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(20, 20));
        // (200,150) in button coordinates lies well outside its 50x40 area, yet the command runs
        // and the picture returns to its hover look.
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(200, 150));
        QCOMPARE(m_commands, 1);
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopyOver"));
    }

    void aCommandThatSetsThePictureKeepsIt()
    {
        // The command puts back the plain picture itself; the button's switch to its hover look
        // after the release must not overwrite it.
        m_button->handlers.Command = [this] { m_button->setBackdrop(QStringLiteral("ButtonCopy")); };
        QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopy"));
    }

    void aPressNotTakenGetsNoRelease()
    {
        int downs = 0;
        int ups = 0;
        QPoint pressedAt;
        m_button->handlers.MouseDown = [&](int x, int y) {
            ++downs;
            pressedAt = QPoint(x, y);
            // Returning false declines the press, so no MouseUp follows and the picture stays
            // plain; the press point arrives in the button's own coordinates.
            return false;
        };
        m_button->handlers.MouseUp = [&](int, int) { ++ups; };
        QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(downs, 1);
        QCOMPARE(pressedAt, QPoint(20, 20));
        QCOMPARE(ups, 0);
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopy"));
    }

    void handlersReplaceTheUsualBehaviour()
    {
        QStringList heard;
        m_button->handlers.MouseEnter = [&] { heard << QStringLiteral("enter"); };
        m_button->handlers.MouseExit = [&] { heard << QStringLiteral("exit"); };
        // Returning true takes the press so MouseUp is delivered; with all four handlers set, the
        // picture never changes and Command is never called.
        m_button->handlers.MouseDown = [&](int, int) { heard << QStringLiteral("down"); return true; };
        m_button->handlers.MouseUp = [&](int, int) { heard << QStringLiteral("up"); };
        enter();
        QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(20, 20));
        leave();
        QCOMPARE(heard, (QStringList{"enter", "down", "up", "exit"}));
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopy"));
        QCOMPARE(m_commands, 0);
    }

    void aDisabledButtonKeepsItsPictureAndRunsNothing()
    {
        m_button->setEnabled(false);
        m_button->setBackdrop(QStringLiteral("ButtonUndoDisabled"));
        enter();
        QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(20, 20));
        leave();
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonUndoDisabled"));
        QCOMPARE(m_commands, 0);
    }

    void anExceptionInAHandlerStaysInTheButton()
    {
        // The throw must not leave the click: the button still ends in its hover look.
        m_button->handlers.Command = [] { throw std::runtime_error("command failed"); };
        int reported = 0;
        ExceptionGuard::setReporter([&](std::exception_ptr) { ++reported; });
        QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_button->Backdrop(), QStringLiteral("ButtonCopyOver"));
        QCoreApplication::processEvents(); // the report is queued
        // The reporter is cleared before comparing, so a failed comparison cannot leave installed
        // a lambda that refers to a local of this test.
        ExceptionGuard::setReporter({});
        QCOMPARE(reported, 1);
    }

    void aCaptionLetsTheMouseThroughToTheButton()
    {
        QLabel *caption = m_button->addCaption(QStringLiteral("Caption"), QStringLiteral("Apply"), QPoint(25, 2),
                                               QSize(20, 20), 9, QColor(64, 64, 64));
        QCOMPARE(caption->parentWidget(), m_button);
        QCOMPARE(caption->geometry(), QRect(25, 2, 20, 20));
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(64, 64, 64));
        // Window point (40,20) is button point (30,10), inside the caption's rectangle; childAt
        // still returns the button, so the caption is passed over for mouse input.
        QCOMPARE(m_window->childAt(10 + 30, 10 + 10), m_button);
    }
};

QTEST_MAIN(TestPictureButton)
#include "tst_PictureButton.moc"
