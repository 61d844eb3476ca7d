#include "MessageBoxService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// How long before a box appeared a key may have been pressed to be held
// back: typing ahead is a matter of a moment, and a clock that wrapped, or
// a timestamp of another clock, lies far outside it.
constexpr qint64 TypeAheadMs = 10000;

// The time of input events in their own clock, read off the events: an
// event's timestamp plus the time since it arrived is never later than the
// true time, whatever clock the timestamps use. Of the events of the last
// moments the one that arrived quickest tells the time best, so it is kept.
class InputClock : public QObject {
public:
    static InputClock &instance()
    {
        static auto *clock = new InputClock;
        return *clock;
    }

    std::optional<quint64> now() const
    {
        if (!m_best)
            return std::nullopt;
        const qint64 since = std::min(m_elapsed.elapsed() - m_best->arrived, TypeAheadMs);
        return m_best->timestamp + quint64(since);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Only the window system's own events carry its time.
            if (event->spontaneous())
                take(static_cast<const QInputEvent *>(event)->timestamp());
            break;
        default:
            break;
        }
        return false;
    }

private:
    InputClock() { m_elapsed.start(); }

    void take(quint64 timestamp)
    {
        if (timestamp == 0)
            return;
        const qint64 arrived = m_elapsed.elapsed();
        const Reading reading{timestamp, arrived};
        // The later of two estimates of now is the better one; both are
        // never too late.
        if (!m_best || arrived - m_best->arrived > TypeAheadMs || estimate(reading) >= estimate(*m_best))
            m_best = reading;
    }

    struct Reading {
        quint64 timestamp;
        qint64 arrived;
    };
    qint64 estimate(const Reading &reading) const { return qint64(reading.timestamp) - reading.arrived; }

    QElapsedTimer m_elapsed;
    std::optional<Reading> m_best;
};

// Drops the keys that reach a box but were pressed before it was first
// painted, with the repeats and the release of such a key. Watches the
// whole application, as a key goes to the box's focused button.
class EarlyKeyFilter : public QObject {
public:
    EarlyKeyFilter(QMessageBox &box, MessageBoxService::EventClock clock)
        : QObject(&box)
        , m_box(&box)
        , m_clock(std::move(clock))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::Paint && !m_shownAt)
            m_shownAt = m_clock();
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
            event->type() != QEvent::ShortcutOverride)
            return false;
        if (!inBox(watched))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool early = pressedBeforeShown(key->timestamp()) || (key->isAutoRepeat() && m_early.contains(key->key()));
        if (event->type() == QEvent::KeyRelease) {
            const bool heldFromBefore = m_early.contains(key->key()) && !key->isAutoRepeat();
            if (heldFromBefore)
                m_early.remove(key->key());
            return early || heldFromBefore;
        }
        if (!early)
            return false;
        if (event->type() == QEvent::KeyPress)
            m_early.insert(key->key());
        // Accepted, the key is the widget's own, so no shortcut (a button's
        // Alt+letter) runs for it; then its press is dropped here.
        event->accept();
        return true;
    }

private:
    // Whether watched is the box or one of its children. Compares objects
    // only: no cast of the box, which may be half torn down by now.
    bool inBox(const QObject *watched) const
    {
        const QObject *box = m_box.data();
        for (const QObject *o = watched; box && o; o = o->parent())
            if (o == box)
                return true;
        return false;
    }

    bool pressedBeforeShown(quint64 timestamp) const
    {
        if (timestamp == 0)
            return false;
        const std::optional<quint64> shownAt = m_shownAt ? m_shownAt : m_clock();
        if (!shownAt)
            return false;
        const qint64 before = qint64(*shownAt - timestamp);
        return before > 0 && before <= TypeAheadMs;
    }

    // Held as an object: the filter still sees events while the box is torn
    // down, when it is no longer a QMessageBox.
    QPointer<QObject> m_box;
    MessageBoxService::EventClock m_clock;
    std::optional<quint64> m_shownAt;
    QSet<int> m_early;
};

std::function<void(int)> &answerSink()
{
    static std::function<void(int)> sink;
    return sink;
}

void record(int code)
{
    if (answerSink())
        answerSink()(code);
}

QMessageBox::StandardButtons standardButtons(MessageBoxService::Buttons buttons)
{
    switch (buttons) {
    case MessageBoxService::Buttons::Ok:
        return QMessageBox::Ok;
    case MessageBoxService::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxService::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxService::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MessageBoxService::Icon icon)
{
    switch (icon) {
    case MessageBoxService::Icon::None:
        return QMessageBox::NoIcon;
    case MessageBoxService::Icon::Caution:
        return QMessageBox::Warning;
    case MessageBoxService::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxService::Icon::Stop:
        return QMessageBox::Critical;
    case MessageBoxService::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int codeOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageBoxService::OkCode;
    case QMessageBox::Yes:
        return MessageBoxService::YesCode;
    case QMessageBox::No:
        return MessageBoxService::NoCode;
    default:
        return MessageBoxService::CancelCode;
    }
}

QMessageBox::StandardButton buttonOf(int code)
{
    switch (code) {
    case MessageBoxService::OkCode:
        return QMessageBox::Ok;
    case MessageBoxService::YesCode:
        return QMessageBox::Yes;
    case MessageBoxService::NoCode:
        return QMessageBox::No;
    default:
        return QMessageBox::Cancel;
    }
}

int showModal(const MessageBoxService::Message &message)
{
    QMessageBox box(QApplication::activeWindow());
    MessageBoxService::prepare(box, message);
    MessageBoxService::refuseEarlyKeys(box);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        return MessageBoxService::escapeCode(message.buttons);
    return codeOf(box.standardButton(clicked));
}

} // namespace

void MessageBoxService::prepare(QMessageBox &box, const Message &message)
{
    box.setIcon(standardIcon(message.icon));
    box.setWindowTitle(message.title);
    // Texts carry names from files (a font, a path): never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(message.text);
    box.setStandardButtons(standardButtons(message.buttons));
    box.setEscapeButton(box.button(buttonOf(MessageBoxService::escapeCode(message.buttons))));
}

void MessageBoxService::showPlain(const QString &text)
{
    // Its one button is OK, and that answer is kept like any other: the
    // previous box's answer must not stand for this one.
    present({text, {}, Buttons::Ok, Icon::None, true});
    record(OkCode);
}

int MessageBoxService::ask(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    const int code = present({text, title, buttons, icon, false});
    record(code);
    return code;
}

int MessageBoxService::askUnrecorded(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    return present({text, title, buttons, icon, false});
}

void MessageBoxService::setAnswerSink(std::function<void(int)> sink)
{
    answerSink() = std::move(sink);
}

MessageBoxService::AnswerSource MessageBoxService::setAnswerSource(AnswerSource source)
{
    return std::exchange(s_answerSource, std::move(source));
}

void MessageBoxService::watchInput()
{
    // Once for each application object, however often it is called.
    qApp->removeEventFilter(&InputClock::instance());
    qApp->installEventFilter(&InputClock::instance());
}

MessageBoxService::EventClock MessageBoxService::setEventClock(EventClock clock)
{
    return std::exchange(s_eventClock, std::move(clock));
}

void MessageBoxService::refuseEarlyKeys(QMessageBox &box)
{
    EventClock clock = s_eventClock;
    if (!clock)
        clock = [] { return InputClock::instance().now(); };
    new EarlyKeyFilter(box, std::move(clock));
}

int MessageBoxService::escapeCode(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return CancelCode;
    case Buttons::YesNo:
        return NoCode;
    case Buttons::Ok:
        break;
    }
    return OkCode;
}

int MessageBoxService::present(const Message &message)
{
    if (s_answerSource) {
        const int code = s_answerSource(message);
        return message.plain ? OkCode : code;
    }
    // Nobody can answer a modal box on a screen that is not there; a run
    // without a display takes the Escape answer instead of hanging.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("Message box not shown without a display: %s", qUtf8Printable(message.text));
        return message.plain ? OkCode : escapeCode(message.buttons);
    }
    return showModal(message);
}
