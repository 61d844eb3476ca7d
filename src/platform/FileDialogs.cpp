#include "FileDialogs.h"

#include "FileNameIconProvider.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <utility>

namespace {

// Dialogs open where a file was last opened or saved after a dialog in this
// session; the first one opens in the Documents folder rather than wherever
// the program started.
QString &lastFolder()
{
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QString showModal(const FileDialogs::Request &request)
{
    QFileDialog dialog(QApplication::activeWindow());
    FileDialogs::prepare(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString FileDialogs::openFile(const QString &filter)
{
    return present({Kind::Open, filter, {}, startFolder()});
}

QString FileDialogs::savePath(const QString &filter, const QString &suggestedName)
{
    return present({Kind::Save, filter, suggestedName, startFolder()});
}

void FileDialogs::prepare(QFileDialog &dialog, const Request &request)
{
    // First, so that everything the dialog lists is told by its name: what
    // it began to list as it was made comes in through the event loop.
    dialog.setIconProvider(&FileNameIconProvider::shared());
    dialog.setDirectory(request.folder);
    dialog.setNameFilter(request.filter);
    if (request.kind == Kind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix(request.filter));
        if (!request.suggestedName.isEmpty())
            dialog.selectFile(request.suggestedName);
    }
}

QString FileDialogs::startFolder()
{
    return lastFolder();
}

void FileDialogs::rememberFolderOf(const QString &file)
{
    lastFolder() = QFileInfo(file).absolutePath();
}

QString FileDialogs::defaultSuffix(const QString &filter)
{
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([^\\s;)]+)"));
    const QRegularExpressionMatch match = firstPattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

FileDialogs::AnswerSource FileDialogs::setAnswerSource(AnswerSource source)
{
    return std::exchange(s_answerSource, std::move(source));
}

QString FileDialogs::present(const Request &request)
{
    if (s_answerSource)
        return s_answerSource(request);
    // Nobody can answer a dialog on a screen that is not there.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("File dialog not shown without a display; taken as cancelled");
        return {};
    }
    return showModal(request);
}
