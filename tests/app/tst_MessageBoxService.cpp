#include "app/App.h"
#include "support/MessageBoxScript.h"
#include "platform/InputClock.h"
#include "platform/MessageBoxService.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>

#include <optional>

using Buttons = MessageBoxService::Buttons;
using Icon = MessageBoxService::Icon;

// The box the service shows for a question with Yes and No, on the screen
// but not modal: it records which buttons keys press.
class QuestionOnScreen {
public:
    QuestionOnScreen()
    {
        MessageBoxService::prepare(box, {QStringLiteral("Save first?"), {}, Buttons::YesNo, Icon::Question, false});
        MessageBoxService::refuseEarlyKeys(box);
        for (QAbstractButton *button : box.buttons())
            QObject::connect(button, &QAbstractButton::pressed, &box, [this] { ++pressed; });
        box.show();
    }
    bool ready() { return QTest::qWaitForWindowActive(&box); }

    // A key pressed and let go at the times given, as the window system
    // stamps them; the shortcut check comes first, as for every key.
    // Answers whether the key was kept from any shortcut.
    bool type(int key, const QString &text, quint64 pressedAt, quint64 releasedAt)
    {
        QWidget *target = box.focusWidget() ? box.focusWidget() : &box;
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier, text);
        override.setTimestamp(pressedAt);
        override.ignore();
        QCoreApplication::sendEvent(target, &override);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        press.setTimestamp(pressedAt);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        release.setTimestamp(releasedAt);
        QCoreApplication::sendEvent(target, &release);
        return override.isAccepted();
    }

    QMessageBox box;
    int pressed = 0;
};

// Puts an event clock in for a test, and the previous one back after it.
class ScopedEventClock {
public:
    explicit ScopedEventClock(std::optional<quint64> now)
        : m_previous(MessageBoxService::setEventClock([now] { return now; }))
    {
    }
    ~ScopedEventClock() { MessageBoxService::setEventClock(m_previous); }

private:
    MessageBoxService::EventClock m_previous;
};

// A clock of its own for a test, which has seen no input yet, in place of the
// program's; the previous clock is put back after the test.
class FreshInputClock {
public:
    FreshInputClock()
        : m_previous(MessageBoxService::setEventClock([this] { return m_clock.now(); }))
    {
        qApp->installEventFilter(&m_clock);
    }
    ~FreshInputClock() { MessageBoxService::setEventClock(m_previous); }

private:
    InputClock m_clock;
    MessageBoxService::EventClock m_previous;
};

// The stamp of the last mouse button release the application receives.
class ReleaseStamp : public QObject {
public:
    ReleaseStamp() { qApp->installEventFilter(this); }
    quint64 stamp = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && event->spontaneous())
            stamp = static_cast<const QInputEvent *>(event)->timestamp();
        return false;
    }
};

// A click on the widget, stamped after the given time; returns the stamp of
// its release, the later of the two.
quint64 clickStampedAfter(QWidget &widget, quint64 from)
{
    const ReleaseStamp release;
    QTest::lastMouseTimestamp = int(from);
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    return release.stamp;
}

class TestMessageBoxService : public QObject {
    Q_OBJECT
private slots:
    void init() { App::instance()->MessageBoxHandler = 0; }

    void scriptedAnswersReachTheApplication()
    {
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::YesCode);
        script.queueAnswer(MessageBoxService::CancelCode);

        QCOMPARE(MessageBoxService::ask(QStringLiteral("Save first?"), Buttons::YesNoCancel, Icon::Information),
                 MessageBoxService::YesCode);
        QCOMPARE(App::instance()->MessageBoxHandler, 6);
        QCOMPARE(MessageBoxService::ask(QStringLiteral("Go on?"), Buttons::OkCancel), MessageBoxService::CancelCode);
        QCOMPARE(App::instance()->MessageBoxHandler, 2);
        QCOMPARE(script.pendingAnswers(), 0);
    }

    void everyBoxIsRecordedInOrder()
    {
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::OkCode);
        MessageBoxService::showPlain(QStringLiteral("Comma is not allowed"));
        MessageBoxService::ask(QStringLiteral("Too long"), Buttons::Ok, Icon::Caution, QStringLiteral("Label"));

        const QList<MessageBoxService::Message> expected{
            {QStringLiteral("Comma is not allowed"), {}, Buttons::Ok, Icon::None, true},
            {QStringLiteral("Too long"), QStringLiteral("Label"), Buttons::Ok, Icon::Caution, false},
        };
        QCOMPARE(script.shown(), expected);
        QCOMPARE(script.texts(), QStringList({"Comma is not allowed", "Too long"}));
    }

    // A plain box has only OK: it records OK in place of the previous
    // box's answer, and leaves the queued answers to the boxes with buttons.
    void plainBoxesRecordOkAndTakeNoQueuedAnswer()
    {
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::NoCode);
        App::instance()->MessageBoxHandler = 6;

        MessageBoxService::showPlain(QStringLiteral("1901"));
        QCOMPARE(App::instance()->MessageBoxHandler, 1);
        QCOMPARE(script.pendingAnswers(), 1);
        QCOMPARE(MessageBoxService::ask(QStringLiteral("Sure?"), Buttons::YesNo), MessageBoxService::NoCode);
        QCOMPARE(App::instance()->MessageBoxHandler, 7);
    }

    void unrecordedQuestionLeavesTheHandlerAlone()
    {
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::YesCode);
        App::instance()->MessageBoxHandler = 1;

        QCOMPARE(MessageBoxService::askUnrecorded(QStringLiteral("Upgrade?"), Buttons::YesNo),
                 MessageBoxService::YesCode);
        QCOMPARE(App::instance()->MessageBoxHandler, 1);
    }

    void emptyQueueAnswersAsEscape_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok") << Buttons::Ok << 1;
        QTest::newRow("ok cancel") << Buttons::OkCancel << 2;
        QTest::newRow("yes no") << Buttons::YesNo << 7;
        QTest::newRow("yes no cancel") << Buttons::YesNoCancel << 2;
    }
    void emptyQueueAnswersAsEscape()
    {
        QFETCH(Buttons, buttons);
        QFETCH(int, expected);
        MessageBoxScript script;
        QCOMPARE(MessageBoxService::ask(QStringLiteral("?"), buttons), expected);
        QCOMPARE(App::instance()->MessageBoxHandler, expected);
    }

    void innerScriptHandsBackToOuter()
    {
        MessageBoxScript outer;
        outer.queueAnswer(MessageBoxService::YesCode);
        {
            MessageBoxScript inner;
            MessageBoxService::showPlain(QStringLiteral("inner"));
            QCOMPARE(inner.texts(), QStringList{"inner"});
        }
        QCOMPARE(MessageBoxService::ask(QStringLiteral("outer"), Buttons::YesNo), MessageBoxService::YesCode);
        QCOMPARE(outer.texts(), QStringList{"outer"});
    }

    // A key pressed before a box appeared never answers it: typed on, the
    // "n" of a path does not press No, a space does not press OK. Keys
    // pressed while it is shown answer it as they always did.
    void keysTypedAheadDoNotAnswer_data()
    {
        QTest::addColumn<std::optional<quint64>>("shownAt");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("pressedAt");
        QTest::addColumn<quint64>("releasedAt");
        QTest::addColumn<bool>("answered");

        const std::optional<quint64> shown(100000);
        const int n = Qt::Key_N;
        const int space = Qt::Key_Space;
        const QString in = QStringLiteral("n");
        const QString blank = QStringLiteral(" ");
        const QString ret = QStringLiteral("\r");
        const QString esc = QStringLiteral("\x1b");
        QTest::newRow("n before") << shown << n << in << quint64(99900) << quint64(99950) << false;
        QTest::newRow("n while shown") << shown << n << in << quint64(100100) << quint64(100150) << true;
        QTest::newRow("n as it is shown") << shown << n << in << quint64(100000) << quint64(100050) << true;
        QTest::newRow("space before") << shown << space << blank << quint64(99900) << quint64(99950) << false;
        QTest::newRow("space held from before") << shown << space << blank << quint64(99900) << quint64(100500) << false;
        QTest::newRow("space while shown") << shown << space << blank << quint64(100100) << quint64(100150) << true;
        QTest::newRow("Return before") << shown << int(Qt::Key_Return) << ret << quint64(99999) << quint64(99999) << false;
        QTest::newRow("Escape before") << shown << int(Qt::Key_Escape) << esc << quint64(99000) << quint64(99000) << false;
        // Whatever is not known lets the key through.
        QTest::newRow("no timestamp") << shown << n << in << quint64(0) << quint64(0) << true;
        QTest::newRow("clock not known") << std::optional<quint64>() << n << in << quint64(99900) << quint64(99950) << true;
        QTest::newRow("long before") << shown << n << in << quint64(50000) << quint64(50050) << true;
        QTest::newRow("clock wrapped") << std::optional<quint64>(0xfffffff0u) << n << in << quint64(5) << quint64(50) << true;
    }
    void keysTypedAheadDoNotAnswer()
    {
        QFETCH(std::optional<quint64>, shownAt);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(quint64, pressedAt);
        QFETCH(quint64, releasedAt);
        QFETCH(bool, answered);
        const ScopedEventClock clock(shownAt);
        QuestionOnScreen question;
        QVERIFY(question.ready());

        const bool keptFromShortcuts = question.type(key, text, pressedAt, releasedAt);
        QCOMPARE(question.pressed > 0, answered);
        if (!answered)
            QVERIFY(keptFromShortcuts);
    }

    // Without a clock put in, the time comes from the input events
    // themselves, whatever clock stamps them.
    void theInputEventsTellTheTime()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QElapsedTimer span;
        span.start();
        // The click is stamped after this time and no later than the
        // time QTest goes on from.
        const quint64 clickFrom = 7000000;
        QTest::lastMouseTimestamp = int(clickFrom);
        QTest::mouseClick(&window, Qt::LeftButton);
        const auto clickedBy = quint64(QTest::lastMouseTimestamp);
        {
            QuestionOnScreen question;
            QVERIFY(question.ready());
            question.type(Qt::Key_N, QStringLiteral("n"), clickFrom - 1000, clickFrom - 990);
            QCOMPARE(question.pressed, 0);
        }
        QuestionOnScreen question;
        QVERIFY(question.ready());
        // The box cannot have been shown later than this.
        const quint64 later = clickedBy + quint64(span.elapsed()) + 1;
        question.type(Qt::Key_N, QStringLiteral("n"), later, later);
        QCOMPARE(question.pressed, 1);
    }

    // The program's first box comes before any input, so the clock learns
    // the time only after the box's first paint, from a click on the box.
    // A key pressed after the paint answers the box however long after the
    // click it is read; a key the clock shows was pressed before the paint
    // does not.
    void firstBoxBeforeAnyInput_data()
    {
        QTest::addColumn<bool>("pressedAfterPaint");
        QTest::newRow("pressed after the paint") << true;
        QTest::newRow("pressed before the paint") << false;
    }
    void firstBoxBeforeAnyInput()
    {
        QFETCH(bool, pressedAfterPaint);
        const FreshInputClock clock;
        QElapsedTimer sinceShow;
        sinceShow.start();
        QuestionOnScreen question;
        QVERIFY(question.ready());
        question.box.repaint(); // painted by now, if it was not yet
        QTest::qWait(20);

        const quint64 clickFrom = 5000000;
        const quint64 releasedAt = clickStampedAfter(question.box, clickFrom);
        // The paint came at most this long before the click.
        const auto paintToClick = quint64(sinceShow.elapsed());
        QTest::qWait(20); // the key is read a while after the click
        QCOMPARE(question.pressed, 0);

        // After the click, or before the earliest time the paint can have had.
        const quint64 pressedAt = pressedAfterPaint ? releasedAt : clickFrom - paintToClick - 5;
        question.type(Qt::Key_Return, QStringLiteral("\r"), pressedAt, pressedAt + 1);
        QCOMPARE(question.pressed > 0, pressedAfterPaint);
    }

    // The clock runs on between input events: a box shown a while after a
    // click is painted that much later in the events' time, so a key pressed
    // between the click and the box does not answer it.
    void theClockRunsOnAfterTheLastEvent()
    {
        const FreshInputClock clock;
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const quint64 releasedAt = clickStampedAfter(window, 6000000);
        QTest::qWait(20);

        QuestionOnScreen question;
        QVERIFY(question.ready());
        question.type(Qt::Key_N, QStringLiteral("n"), releasedAt + 1, releasedAt + 2);
        QCOMPARE(question.pressed, 0);
    }

    void withoutDisplayNoBoxOpens()
    {
        // No script: an offscreen run must not block on a modal box.
        QTest::ignoreMessage(QtWarningMsg, "Message box not shown without a display: Unsaved");
        QCOMPARE(MessageBoxService::ask(QStringLiteral("Unsaved"), Buttons::YesNoCancel), 2);
        QCOMPARE(App::instance()->MessageBoxHandler, 2);
    }
};

int main(int argc, char **argv)
{
    App app(argc, argv);
    TestMessageBoxService test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MessageBoxService.moc"
