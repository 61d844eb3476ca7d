#pragma once

#include <QIconEngine>

// The menu bar's overflow button's two chevrons pointing right (or down),
// drawn at whatever size and only when the button is painted: the menu bar
// asks for the icon as it is made, and the button shows only when the window
// is too narrow for its menus.
class OverflowArrowsIcon : public QIconEngine {
public:
    explicit OverflowArrowsIcon(Qt::Orientation direction);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    // On a transparent ground: the engine's own leaves the pixmap unfilled.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

private:
    Qt::Orientation m_direction;
};
