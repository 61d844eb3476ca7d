#include "KeyboardState.h"

#include <QGuiApplication>

void KeyboardState::setSource(Source source)
{
    s_source = std::move(source);
}

Qt::KeyboardModifiers KeyboardState::eventModifiers()
{
    return s_source ? s_source() : QGuiApplication::keyboardModifiers();
}

Qt::KeyboardModifiers KeyboardState::currentModifiers()
{
    return s_source ? s_source() : QGuiApplication::queryKeyboardModifiers();
}
