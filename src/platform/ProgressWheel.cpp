/*
 * A spinning indicator whose timer runs only between show and hide events, moving m_step on by one
 * spoke every StepMilliseconds and asking for a repaint. paintEvent then draws each spoke with an
 * opacity that falls the further it lies behind m_step.
 */
#include "platform/ProgressWheel.h"

#include "core/UnhandledException.h"

#include <QPainter>
#include <QtMath>

ProgressWheel::ProgressWheel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    m_timer.setInterval(StepMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] { guardEvent([this] { advance(); }); });
}

void ProgressWheel::advance()
{
    // After spoke 11 comes spoke 0.
    m_step = (m_step + 1) % Spokes;
    update();
}

void ProgressWheel::showEvent(QShowEvent *event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void ProgressWheel::paintEvent(QPaintEvent *)
{
    guardEvent([this] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = qMin(width(), height());
        painter.translate(width() / 2.0, height() / 2.0);
        const qreal outer = side / 2.0 - 0.5;
        const qreal inner = outer * 0.45;
        QPen pen;
        // The pen is at least 1.5 wide, so small wheels keep visible spokes.
        pen.setWidthF(qMax(1.5, side / 9.0));
        pen.setCapStyle(Qt::RoundCap);
        for (int spoke = 0; spoke < Spokes; ++spoke) {
            // The spokes behind the brightest fade out, so the wheel turns
            // clockwise.
            const int behind = (m_step - spoke + Spokes) % Spokes;
            QColor colour(236, 238, 242); // light spokes: the wheel stands on dark pictures
            // Alpha runs from 1.0 for the current spoke down to 0.2 for the one 11 behind.
            colour.setAlphaF(1.0 - 0.8 * behind / (Spokes - 1));
            pen.setColor(colour);
            painter.setPen(pen);
            // Minus 90 degrees puts spoke 0 straight up; since y grows downward, larger angles go
            // clockwise.
            const qreal angle = qDegreesToRadians(360.0 * spoke / Spokes - 90.0);
            const QPointF direction(qCos(angle), qSin(angle));
            painter.drawLine(direction * inner, direction * outer);
        }
    });
}
