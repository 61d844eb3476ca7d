#pragma once

#include <functional>

class QPrinter;

// The print dialog and the page setup dialog. Every print and page setup
// goes through here, so that tests can answer them in place of the screen
// (tests/print/PrintDialogScript) and no test ever reaches a printer.
class PrintDialogService {
public:
    // Shows the print dialog over the printer, modal and with no parent,
    // with printing to a PDF file offered for a user without a printer. The
    // dialog sets the printer up as the user chooses. True when the user
    // chose to print.
    static bool exec(QPrinter &printer);
    // Shows the page setup dialog over the printer, modal and with no
    // parent; it sets the printer's page up as the user chooses. True when
    // the user accepted it.
    static bool execPageSetup(QPrinter &printer);

    // Answers each dialog in place of the screen: may set the printer up as
    // a user would (an output file) and returns whether to print.
    using AnswerSource = std::function<bool(QPrinter &printer)>;

    // Installs an answer source; empty shows the real dialog again. Returns
    // the source it replaces, so that a scoped one can put it back.
    static AnswerSource setAnswerSource(AnswerSource source);
    // The same for the page setup dialog.
    static AnswerSource setPageSetupAnswerSource(AnswerSource source);

private:
    static inline AnswerSource s_answerSource;
    static inline AnswerSource s_pageSetupAnswerSource;
};
