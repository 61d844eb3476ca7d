#pragma once

#include "editor/form/PrintResult.h"

#include <QPageLayout>

#include <optional>

class ContainerControl1;
class QPrinter;
struct SheetInput;

// Prints the label sheet on one page. A printer is made only here, for the
// one print: asking the printing system for printers can stall, so it is
// never done at start-up or while a window is built.
namespace LabelSheetPrinter {

// The editor's shown patchbay, through the print dialog over a printer set
// up from the editor's page setup.
PrintResult print(const ContainerControl1 &editor);

// The same for any input and page setup.
PrintResult print(const SheetInput &input, const std::optional<QPageLayout> &pageSetup);

// The page setup dialog over a printer with the platform's defaults: the
// page as the printer holds it afterwards, the dialog accepted or not.
QPageLayout pageSetup();

} // namespace LabelSheetPrinter
