#pragma once

#include <functional>

class QPrinter;

// The print dialog. Every print goes through here, so that tests can answer
// it in place of the screen (tests/print/PrintDialogScript) and no test
// ever reaches a printer.
class PrintDialogService {
public:
    // Shows the print dialog over the printer, modal and with no parent,
    // with printing to a PDF file offered for a user without a printer. The
    // dialog sets the printer up as the user chooses. True when the user
    // chose to print.
    static bool exec(QPrinter &printer);

    // Answers each dialog in place of the screen: may set the printer up as
    // a user would (an output file) and returns whether to print.
    using AnswerSource = std::function<bool(QPrinter &printer)>;

    // Installs an answer source; empty shows the real dialog again. Returns
    // the source it replaces, so that a scoped one can put it back.
    static AnswerSource setAnswerSource(AnswerSource source);

private:
    static inline AnswerSource s_answerSource;
};
