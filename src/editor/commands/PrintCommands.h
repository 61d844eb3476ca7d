#pragma once

#include "editor/form/PrintOffset.h"

#include <QString>

class ContainerControl1;

// Printing the label sheet, its preview, the page setup and the two print
// offsets the preview's fields and arrows change.
class PrintCommands {
public:
    explicit PrintCommands(ContainerControl1 &editor) : m_editor(editor) {}

    // Prints the shown patchbay's label sheet through the print dialog, then
    // lays the strips out again and recalls the patchbay into them.
    void PrintFiles();
    // Commits the shown patchbay, then draws its label sheet in the print
    // preview window, building the window when none is open. The opening of
    // a window built so draws through here too, and commits nothing more.
    void PrintPreview();
    // A new page setup from the page setup dialog, accepted or not.
    void PageSetup();

    // The offset's text for its field: the stored one, once the default
    // ("2" or "-2") has been written into an empty cell, or the offset it
    // sets if the sheet would print another (see finishPrintOffset).
    QString openPrintOffset(PrintOffset offset);
    // A change of the offset's field: the offset takes the text's whole
    // number, held to -128..127, and the cell keeps the text as it is, so
    // typing "-" or "1" on the way to "-12" is never rewritten. A new text
    // is typed into the cell: the changes of one offset, typed or stepped
    // by its arrows, are one undo step until its field is finished.
    void storePrintOffset(PrintOffset offset, const QString &text);
    // The user is done with the offset's field: a number out of range or
    // with a fraction ("300", "3.7") becomes the offset the sheet uses
    // ("127", "3"), and blanks at the ends are dropped, stored as a change
    // of the field; any other text is left as it was stored. Its next change
    // is a new undo step. Returns the text the field shows from now on.
    QString finishPrintOffset(PrintOffset offset, const QString &text);
    // Moves the offset by points, held to -128..127; returns it as it now is.
    int stepPrintOffset(PrintOffset offset, int points);
    // Both offsets as the project's cells hold them, read as the preview's
    // opening reads them: an undo or redo that puts other cells back must
    // not leave the sheet printing the offsets it took away.
    void followStoredPrintOffsets();

private:
    // The text itself, or the offset it sets when the sheet would print
    // another number than it says.
    static QString settledOffsetText(const QString &text);
    // The text an opening of the preview gives the offset stored so.
    static QString openedOffsetText(PrintOffset offset, const QString &stored);
    qint8 &offsetValue(PrintOffset offset);

    ContainerControl1 &m_editor;
};
