#pragma once

class QEvent;

// Tells a control when the window it lies in has closed. A control that
// watches its window with an event filter sees a close request before the
// window itself decides on it, and the window may still refuse it (the
// unsaved-changes question, answered Cancel): the request alone is no close.
// A window that accepts its close is hidden at once, inside the close, so
// the window has closed at the first hiding of it that follows the request.
class WindowCloseWatch {
public:
    // Fed every event of the watched window; true for the one event at which
    // the window's close has been accepted.
    bool closedBy(const QEvent &event);

private:
    bool m_closeAsked = false;
};
