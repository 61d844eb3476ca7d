#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

// Decides, for the whole application, who gets a key that is also a menu
// shortcut. Text fields claim some of these keys for themselves (Ctrl+C,
// Ctrl+V, Ctrl+Z, Ctrl+Y in a QLineEdit); here the menu command wins
// instead, so every shortcut runs its command wherever the focus is. The one
// exception is Escape in a cell's in-place editor: it ends that edit and
// does not reach the menu's Escape.
//
// An open pop-up (a menu, a pop-up list) keeps its keys: Escape closes it.
class MenuShortcutFilter : public QObject {
    Q_OBJECT
public:
    explicit MenuShortcutFilter(QList<QKeySequence> keys, QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QKeySequence> m_keys;
};
