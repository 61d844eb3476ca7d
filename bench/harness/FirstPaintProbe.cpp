#include "FirstPaintProbe.h"

#include "Bench.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

FirstPaintProbe::FirstPaintProbe(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_seen && watched == m_window && (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)) {
        m_seen = true;
        // Report once this paint has been handled and flushed, not before.
        QTimer::singleShot(0, qApp, [] {
            std::puts(Bench::ReportLine);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}
