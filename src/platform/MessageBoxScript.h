#pragma once

#include "MessageBoxService.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Scripted message boxes for tests. While an object of this class lives, no
// box opens: each box is recorded, and each box with buttons takes the next
// queued answer, or the Escape answer when the queue is empty. Plain boxes
// take no answer from the queue.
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
    friend class MessageBoxService;
    int answer(const MessageBoxService::Message &message);

    QQueue<int> m_answers;
    QList<MessageBoxService::Message> m_shown;
    MessageBoxScript *m_previous = nullptr;
};
