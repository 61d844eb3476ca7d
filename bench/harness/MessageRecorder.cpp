/*
 * Installs an answer source that records each box's text and returns its Escape code; the
 * destructor restores the previous source.
 */
#include "MessageRecorder.h"

#include <utility>

MessageRecorder::MessageRecorder()
    : m_previous(MessageBoxService::setAnswerSource([this](const MessageBoxService::Message &message) {
          m_texts << message.text;
          return MessageBoxService::escapeCode(message.buttons);
      }))
{
}

MessageRecorder::~MessageRecorder()
{
    MessageBoxService::setAnswerSource(std::move(m_previous));
}
