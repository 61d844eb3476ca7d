#include "App.h"

#include "MainEditingWindow.h"

#include "core/DataFolder.h"
#include "core/Exceptions.h"
#include "core/FileWriter.h"
#include "core/LineEndings.h"
#include "editor/form/ContainerControl1.h"
#include "platform/MessageBoxService.h"

#include <QDir>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

const QString ReportFileName = QStringLiteral("Error File");

// The type of the exception being handled, as the run time names it
// ("std::out_of_range"); "unknown" where it cannot tell.
QString currentExceptionTypeName()
{
    const std::type_info *type = abi::__cxa_current_exception_type();
    if (!type)
        return QStringLiteral("unknown");
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromUtf8(type->name());
}

// The report: the exception's class name, an empty line, then the call stack
// where it was raised, one entry a line, with no line end after the last.
// Our own exceptions keep their stack; others come without one.
QString reportText(std::exception_ptr error)
{
    QString className;
    QStringList stack;
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException &e) {
        className = e.className();
        stack = e.stack();
    } catch (...) {
        className = currentExceptionTypeName();
    }
    const QString &eol = LineEndings::EndOfLine();
    return className + eol + eol + stack.join(eol);
}

FileResult writeReport(const QString &text)
{
    // The folder may have gone since start-up; it is not made again here, so
    // that a folder the user puts back lands where it belongs.
    if (const FileResult folder = DataFolder::existing(); !folder)
        return folder;
    return FileWriter::writeText(DataFolder::filePath(ReportFileName), text);
}

QString crashMessage(bool written)
{
    const QString folder = QDir::toNativeSeparators(DataFolder::path());
    const QStringList lines{
        QStringLiteral("The Program encountered and error and must shut down."),
        (written ? QStringLiteral("A file called 'Error File' has been created in the Folder ")
                 : QStringLiteral("A file called 'Error File' could not be created in the Folder ")) +
            folder + QStringLiteral(".  "),
        QString(),
        QStringLiteral("Please email this file to our support department along with a description and any "
                       "details about what you were doing at the time this error occurred. This may help us "
                       "resolve the issue or fix any bugs in the program in future releases of the program."),
        QStringLiteral("We apologize for the inconvenience."),
    };
    return lines.join(LineEndings::EndOfLine());
}

} // namespace

bool App::Event_UnhandledException(std::exception_ptr error)
{
    if (error) {
        // Whatever fails in here, the program still ends below.
        try {
            // The report is on disk before the message says where it lies.
            const QString report = reportText(error);
            const FileResult written = writeReport(report);
            // A report that has no file is kept on the error output.
            if (!written)
                qWarning("The crash report could not be written: %s\n%s", qUtf8Printable(written.errorText()),
                         qUtf8Printable(report));
            // Only a window that is there: asking for the instance would
            // build one.
            if (MainEditingWindow *window = MainEditingWindow::existing(); window && window->ContainerControl11)
                window->ContainerControl11->hide();
            MessageBoxService::ask(crashMessage(written.ok()), MessageBoxService::Buttons::Ok,
                                   MessageBoxService::Icon::Caution, QString());
        } catch (...) {
            qCritical("The crash report failed");
        }
    }
    endProgram(0);
    return true;
}
