#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// A pair of small arrows, up above down, that steps a value beside it. Each
// press raises Up or Down once, and again at the system's repeat rate while
// the press is held. It takes no keyboard focus. The holder hears it through
// one handler set, as it hears the lists (platform/Listbox.h).
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);
    ~UpDownArrows() override;

    struct Handlers {
        std::function<void()> Up;
        std::function<void()> Down;
    };
    Handlers handlers;
    // Empties the handler set: a holder calls it first thing in its destructor.
    void clearHandlers() { handlers = Handlers(); }

    // The two arrows, for pressing them.
    QToolButton *upArrow() const { return m_up; }
    QToolButton *downArrow() const { return m_down; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};
