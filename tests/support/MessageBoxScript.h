#pragma once

#include "platform/MessageBoxService.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Scripted message boxes for tests. While an object of this class lives, no
// box opens: each box is recorded, and each box with buttons takes the next
// queued answer, or the Escape answer when the queue is empty. Plain boxes
// take no answer from the queue. The answer source it replaced is put back
// when it goes, also when a failed check leaves the test early; scripts nest.
class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript &) = delete;
    MessageBoxScript &operator=(const MessageBoxScript &) = delete;

    // Queues the code of the button the next box will be answered with.
    void queueAnswer(int code);

    // Every box shown so far, in order.
    const QList<MessageBoxService::Message> &shown() const { return m_shown; }
    // The texts of every box shown so far, in order.
    QStringList texts() const;
    // Answers queued and not yet taken.
    qsizetype pendingAnswers() const { return m_answers.size(); }

private:
    int answer(const MessageBoxService::Message &message);

    QQueue<int> m_answers;
    QList<MessageBoxService::Message> m_shown;
    MessageBoxService::AnswerSource m_previous;
};
