#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class Graphics;
class QAction;
class QMenu;

// A plain drawing surface of the editor: it shows its backdrop picture and
// hands painting, presses and context menus to its holder, through one
// handler set as the lists do (platform/Listbox.h).
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);
    ~Canvas() override;

    // Drawn at the top-left corner before Paint runs; a null picture draws
    // nothing.
    QPixmap Backdrop() const { return m_backdrop; }
    void setBackdrop(const QPixmap &picture);

    // The holder's handlers. Those answering bool answer True for "handled":
    // MouseDown True takes the press, so that MouseUp follows;
    // ConstructContextualMenu True shows the menu it filled;
    // ContextualMenuAction True says the choice was handled.
    struct Handlers {
        std::function<void(Graphics &g)> Paint;
        std::function<bool(int x, int y)> MouseDown;
        std::function<void(int x, int y)> MouseUp;
        std::function<void()> MouseEnter;
        std::function<void()> MouseExit;
        std::function<bool(QMenu *base, int x, int y)> ConstructContextualMenu;
        std::function<bool(QAction *item)> ContextualMenuAction;
    };
    Handlers handlers;
    // Empties the handler set: a holder calls it first thing in its destructor.
    void clearHandlers() { handlers = Handlers(); }

    // Shows a built context menu and answers the chosen item; tests replace
    // it, since a real pop-up would block.
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> ExecMenu;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPixmap m_backdrop;
    bool m_pressTaken = false;
};
