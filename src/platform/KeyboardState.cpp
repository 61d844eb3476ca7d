/*
 * Both readings go to the installed source when there is one; otherwise they use Qt's state for
 * the current event, or the keys polled now.
 */
#include "KeyboardState.h"

#include <QGuiApplication>

#include <utility>

KeyboardState::Source KeyboardState::setSource(Source source)
{
    return std::exchange(s_source, std::move(source));
}

Qt::KeyboardModifiers KeyboardState::eventModifiers()
{
    return s_source ? s_source() : QGuiApplication::keyboardModifiers();
}

Qt::KeyboardModifiers KeyboardState::currentModifiers()
{
    return s_source ? s_source() : QGuiApplication::queryKeyboardModifiers();
}
