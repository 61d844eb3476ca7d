#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <optional>

// The time of input events in their own clock, read off the events: an
// event's timestamp plus the time since it arrived is never later than the
// true time, whatever clock the timestamps use. Of the events of the last
// moments the one that arrived quickest tells the time best, so it is kept.
class InputClock : public QObject {
public:
    // How long before a box appeared a key may have been pressed to be held
    // back: typing ahead is a matter of a moment, and a clock that wrapped, or
    // a timestamp of another clock, lies far outside it.
    static constexpr qint64 TypeAheadMs = 10000;

    // The program's clock, which watchInput() installs. A clock of one's own
    // knows nothing until it watches the application's events.
    static InputClock &instance();
    InputClock();
    // Now in the input events' clock; none before the first timed event.
    std::optional<quint64> now() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void take(quint64 timestamp);

    struct Reading {
        quint64 timestamp;
        qint64 arrived;
    };
    static qint64 estimate(const Reading &reading) { return qint64(reading.timestamp) - reading.arrived; }

    QElapsedTimer m_elapsed;
    std::optional<Reading> m_best;
};
