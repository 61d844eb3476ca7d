#include "FirstPaintProbe.h"

#include "Bench.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <sys/resource.h>

FirstPaintProbe::FirstPaintProbe(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    // Only the paint event itself counts: an update request may come before
    // the window is exposed, when nothing is drawn yet.
    if (!m_seen && watched == m_window && event->type() == QEvent::Paint) {
        m_seen = true;
        // Report once this paint has been handled and flushed, not before.
        QTimer::singleShot(0, qApp, [] {
            // The peak resident set so far, in kilobytes on Linux.
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("%s peak-kb=%ld\n", Bench::ReportLine, usage.ru_maxrss);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}
