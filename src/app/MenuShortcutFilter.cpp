#include "MenuShortcutFilter.h"

#include "platform/TextEdit.h"

#include <QApplication>
#include <QKeyEvent>

MenuShortcutFilter::MenuShortcutFilter(QList<QKeySequence> keys, QObject *parent)
    : QObject(parent), m_keys(std::move(keys))
{
}

bool MenuShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Qt asks the focus widget, through this event, whether it wants a key
    // before it runs the key's shortcut: accepted keeps the key in the
    // widget, ignored lets the shortcut run.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QKeyCombination combination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));

    if (combination == QKeyCombination(Qt::Key_Escape)) {
        if (dynamic_cast<TextEdit *>(watched)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (QApplication::activePopupWidget() || !m_keys.contains(QKeySequence(combination)))
        return false;
    event->ignore();
    return true;
}
