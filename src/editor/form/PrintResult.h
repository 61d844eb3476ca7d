#pragma once

#include <QString>

// What became of printing the label sheet, as the print layer reports it to
// the editor's print command.
struct PrintResult {
    enum class Outcome {
        Printed,   // the sheet went to the printer or the file
        Cancelled, // the user closed the print dialog: nothing was drawn
        Failed,    // the printer or the file refused the job
    };

    Outcome outcome = Outcome::Cancelled;
    // The sheet was drawn on the page. Also true for a job that failed only
    // as it went out: the strips are then laid out again as after any print.
    bool drawn = false;
    // For Failed: the caution the user is shown.
    QString failure;
};
