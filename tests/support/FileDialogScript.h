#pragma once

#include "platform/FileDialogs.h"

#include <QList>
#include <QQueue>

// Scripted file dialogs for tests. While an object of this class lives, no
// dialog opens: each request is recorded and answered with the next queued
// path, or as cancelled when the queue is empty. The answer source it
// replaced is put back when it goes, also when a failed check leaves the
// test early; scripts nest.
class FileDialogScript {
public:
    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript &) = delete;
    FileDialogScript &operator=(const FileDialogScript &) = delete;

    // The next dialog returns this path.
    void queuePath(const QString &path);
    // The next dialog is cancelled.
    void queueCancel();

    // Every dialog asked for so far, in order.
    const QList<FileDialogs::Request> &requests() const { return m_requests; }
    // Answers queued and not yet taken.
    qsizetype pendingAnswers() const { return m_answers.size(); }

private:
    QString answer(const FileDialogs::Request &request);

    QQueue<QString> m_answers;
    QList<FileDialogs::Request> m_requests;
    FileDialogs::AnswerSource m_previous;
};
