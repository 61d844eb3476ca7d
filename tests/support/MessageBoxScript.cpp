/*
 * Answers message boxes while it lives: the constructor installs its own answer source and keeps
 * the one it replaced, which the destructor puts back.
 */
#include "support/MessageBoxScript.h"

MessageBoxScript::MessageBoxScript()
    : m_previous(MessageBoxService::setAnswerSource(
          [this](const MessageBoxService::Message &message) { return answer(message); }))
{
}

MessageBoxScript::~MessageBoxScript()
{
    MessageBoxService::setAnswerSource(std::move(m_previous));
}

void MessageBoxScript::queueAnswer(int code)
{
    m_answers.enqueue(code);
}

QStringList MessageBoxScript::texts() const
{
    QStringList result;
    for (const MessageBoxService::Message &message : m_shown)
        result << message.text;
    return result;
}

int MessageBoxScript::answer(const MessageBoxService::Message &message)
{
    m_shown << message;
    // A plain box gets OK and leaves the queued answers for the boxes with buttons.
    if (message.plain)
        return MessageBoxService::OkCode;
    if (m_answers.isEmpty())
        return MessageBoxService::escapeCode(message.buttons);
    return m_answers.dequeue();
}
