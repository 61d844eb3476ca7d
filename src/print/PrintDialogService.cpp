#include "print/PrintDialogService.h"

#include "platform/FileNameIconScope.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

bool PrintDialogService::exec(QPrinter &printer)
{
    if (s_answerSource)
        return s_answerSource(printer);
    // Its output file field completes names from a listing of the folder
    // typed, and its browse button opens Qt's own file dialog: both tell the
    // files they list by their names.
    const FileNameIconScope listingsByName;
    QPrintDialog dialog(&printer, nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogService::execPageSetup(QPrinter &printer)
{
    if (s_pageSetupAnswerSource)
        return s_pageSetupAnswerSource(printer);
    QPageSetupDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogService::AnswerSource PrintDialogService::setAnswerSource(AnswerSource source)
{
    return std::exchange(s_answerSource, std::move(source));
}

PrintDialogService::AnswerSource PrintDialogService::setPageSetupAnswerSource(AnswerSource source)
{
    return std::exchange(s_pageSetupAnswerSource, std::move(source));
}
