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
    // preview window, building the window when none is open.
    void PrintPreview();
    // A new page setup from the page setup dialog, accepted or not.
    void PageSetup();

    // The offset's stored text for its field, once the default ("2" or "-2")
    // has been written into an empty cell.
    QString openPrintOffset(PrintOffset offset);
    // A change of the offset's field: the offset takes the text's whole
    // number, held to -128..127, and the cell keeps the text as it is.
    void storePrintOffset(PrintOffset offset, const QString &text);
    // Moves the offset by points, held to -128..127; returns it as it now is.
    int stepPrintOffset(PrintOffset offset, int points);

private:
    qint8 &offsetValue(PrintOffset offset);

    ContainerControl1 &m_editor;
};
