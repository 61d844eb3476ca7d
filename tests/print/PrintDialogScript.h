#pragma once

#include "print/PrintDialogService.h"

#include <QPageLayout>
#include <QPrinter>
#include <QString>

// Scripted print dialogs for tests. While an object of this class lives, no
// dialog opens: each one is answered by the script, with Cancel unless a
// file was chosen, in which case the printer prints to that PDF file as a
// user choosing "Print to File (PDF)" would. The answer source it replaced
// is put back when it goes, also when a failed check leaves the test early.
class PrintDialogScript {
public:
    PrintDialogScript()
        : m_previous(PrintDialogService::setAnswerSource([this](QPrinter &printer) { return answer(printer); }))
    {
    }
    ~PrintDialogScript() { PrintDialogService::setAnswerSource(std::move(m_previous)); }
    PrintDialogScript(const PrintDialogScript &) = delete;
    PrintDialogScript &operator=(const PrintDialogScript &) = delete;

    // The next dialogs print to this PDF file; empty cancels them.
    void printToFile(const QString &path) { m_file = path; }

    // How many dialogs were shown.
    int shown = 0;
    // The page the last dialog was given.
    QPageLayout layoutShown;
    bool fullPageShown = false;

private:
    bool answer(QPrinter &printer)
    {
        ++shown;
        layoutShown = printer.pageLayout();
        fullPageShown = printer.fullPage();
        if (m_file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_file);
        return true;
    }

    QString m_file;
    PrintDialogService::AnswerSource m_previous;
};
