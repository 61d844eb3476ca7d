#pragma once

#include "MessageBoxService.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>

class QMessageBox;

// Drops the keys that reach a box but were pressed before it was first
// painted, with the repeats and the release of such a key. Watches the
// whole application, as a key goes to the box's focused button.
class EarlyKeyFilter : public QObject {
public:
    EarlyKeyFilter(QMessageBox &box, MessageBoxService::EventClock clock);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether watched is the box or one of its children. Compares objects
    // only: no cast of the box, which may be half torn down by now.
    bool inBox(const QObject *watched) const;
    bool pressedBeforeShown(quint64 timestamp) const;
    // The first paint in the input events' clock; before it, now.
    std::optional<quint64> shownTime() const;

    // Held as an object: the filter still sees events while the box is torn
    // down, when it is no longer a QMessageBox.
    QPointer<QObject> m_box;
    MessageBoxService::EventClock m_clock;
    // The first paint in the input events' clock, when it knew the time then.
    std::optional<quint64> m_shownAt;
    QElapsedTimer m_sincePaint;
    QSet<int> m_early;
};
