#pragma once

#include <QObject>

class QWidget;

// Watches a window in a benchmark's child process: when the window's first
// paint has been delivered, prints Bench::ReportLine with the process's peak
// memory so far and ends the event loop.
class FirstPaintProbe : public QObject {
    Q_OBJECT
public:
    explicit FirstPaintProbe(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_seen = false;
};
