#include "WindowCloseWatch.h"

#include <QEvent>

#include <utility>

bool WindowCloseWatch::closedBy(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::Close:
        // Asked for, not yet decided.
        m_closeAsked = true;
        return false;
    case QEvent::Hide:
        // The window system hides a minimised window on its own
        // (spontaneously); a close hides the window itself.
        return !event.spontaneous() && std::exchange(m_closeAsked, false);
    case QEvent::Show:
        // Shown again: whatever close was asked for was refused.
        m_closeAsked = false;
        return false;
    default:
        return false;
    }
}
