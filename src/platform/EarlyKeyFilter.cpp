#include "EarlyKeyFilter.h"

#include "InputClock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include <utility>

EarlyKeyFilter::EarlyKeyFilter(QMessageBox &box, MessageBoxService::EventClock clock)
    : QObject(&box)
    , m_box(&box)
    , m_clock(std::move(clock))
{
    qApp->installEventFilter(this);
}

bool EarlyKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::Paint && !m_sincePaint.isValid()) {
        m_sincePaint.start();
        m_shownAt = m_clock();
    }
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

bool EarlyKeyFilter::inBox(const QObject *watched) const
{
    const QObject *box = m_box.data();
    for (const QObject *o = watched; box && o; o = o->parent())
        if (o == box)
            return true;
    return false;
}

bool EarlyKeyFilter::pressedBeforeShown(quint64 timestamp) const
{
    if (timestamp == 0)
        return false;
    const std::optional<quint64> shownAt = shownTime();
    if (!shownAt)
        return false;
    const qint64 before = qint64(*shownAt - timestamp);
    return before > 0 && before <= InputClock::TypeAheadMs;
}

std::optional<quint64> EarlyKeyFilter::shownTime() const
{
    if (m_shownAt)
        return m_shownAt;
    const std::optional<quint64> now = m_clock();
    if (!now || !m_sincePaint.isValid())
        return now;
    // The clock learnt the time after the paint (no input had come before
    // the box): step back from now by the time since. Now is never later
    // than the true time, so neither is the paint found, and no key pressed
    // while the box is shown is taken for one typed ahead.
    return *now - quint64(m_sincePaint.elapsed());
}
