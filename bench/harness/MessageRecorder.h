#pragma once

#include "platform/MessageBoxService.h"

#include <QStringList>

// While it lives, every message box the program asks for is written down
// and answered as Escape would answer it, instead of being shown (or, with
// no display, told in the log): a benchmark can then tell that its work was
// refused. The answer source it replaced is put back when it goes.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    // The texts of the boxes asked for so far, in order.
    const QStringList &texts() const { return m_texts; }

private:
    QStringList m_texts;
    MessageBoxService::AnswerSource m_previous;
};
