#include "InputClock.h"

#include <QEvent>
#include <QInputEvent>

#include <algorithm>

InputClock &InputClock::instance()
{
    static auto *clock = new InputClock;
    return *clock;
}

InputClock::InputClock() { m_elapsed.start(); }

std::optional<quint64> InputClock::now() const
{
    if (!m_best)
        return std::nullopt;
    const qint64 since = std::min(m_elapsed.elapsed() - m_best->arrived, TypeAheadMs);
    return m_best->timestamp + quint64(since);
}

bool InputClock::eventFilter(QObject *, QEvent *event)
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

void InputClock::take(quint64 timestamp)
{
    if (timestamp == 0)
        return;
    const qint64 arrived = m_elapsed.elapsed();
    const Reading reading{timestamp, arrived};
    // The later of two estimates of now is the better one; both are never
    // too late.
    if (!m_best || arrived - m_best->arrived > TypeAheadMs || estimate(reading) >= estimate(*m_best))
        m_best = reading;
}
