/*
 * Answers file dialogs while it lives: it installs its own answer source and keeps the one it
 * replaced, which the destructor puts back.
 */
#include "support/FileDialogScript.h"

FileDialogScript::FileDialogScript()
    : m_previous(FileDialogs::setAnswerSource([this](const FileDialogs::Request &request) { return answer(request); }))
{
}

FileDialogScript::~FileDialogScript()
{
    FileDialogs::setAnswerSource(std::move(m_previous));
}

void FileDialogScript::queuePath(const QString &path)
{
    m_answers.enqueue(path);
}

void FileDialogScript::queueCancel()
{
    m_answers.enqueue(QString());
}

QString FileDialogScript::answer(const FileDialogs::Request &request)
{
    m_requests << request;
    // An empty string reads as cancelled.
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}
