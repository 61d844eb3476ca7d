/*
 * Fills the widget with two auto-repeating tool buttons, up over the top half and down over the
 * bottom. Each click, repeats included, runs the holder's Up or Down handler through guardEvent.
 * An unset handler makes the click do nothing.
 */
#include "editor/widgets/UpDownArrows.h"

#include "core/UnhandledException.h"

#include <QToolButton>

namespace {

QToolButton *arrow(QWidget *parent, Qt::ArrowType type)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent)
    , m_up(arrow(this, Qt::UpArrow))
    , m_down(arrow(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, [this] {
        guardEvent([this] {
            if (handlers.Up)
                handlers.Up();
        });
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        guardEvent([this] {
            if (handlers.Down)
                handlers.Down();
        });
    });
}

UpDownArrows::~UpDownArrows()
{
    // Emptying the set here means no holder code runs from a click while the buttons go.
    clearHandlers();
}

void UpDownArrows::resizeEvent(QResizeEvent *event)
{
    // An odd height gives the extra pixel to the down arrow: with a height of 21, up gets 10 and
    // down gets 11.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
    QWidget::resizeEvent(event);
}
