#pragma once

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QTest>
#include <QWidget>

// The pointer entering, leaving and clicking a control, as the toolbar's and
// panels' hover pictures and commands see it.
namespace PointerEvents {

inline void enter(QWidget *w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &e);
}

inline void leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

inline void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

} // namespace PointerEvents
