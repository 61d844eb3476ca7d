#include "print/PrintDialogService.h"

#include <QPrintDialog>
#include <QPrinter>

bool PrintDialogService::exec(QPrinter &printer)
{
    if (s_answerSource)
        return s_answerSource(printer);
    QPrintDialog dialog(&printer, nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogService::AnswerSource PrintDialogService::setAnswerSource(AnswerSource source)
{
    AnswerSource previous = std::move(s_answerSource);
    s_answerSource = std::move(source);
    return previous;
}
