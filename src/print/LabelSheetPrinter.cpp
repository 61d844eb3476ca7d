#include "print/LabelSheetPrinter.h"

#include "editor/form/ContainerControl1.h"
#include "platform/Graphics.h"
#include "print/PageRenderer.h"
#include "print/PrintDialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace LabelSheetPrinter {

namespace {

// Page units are 1/72 inch from the paper's corner: the printer's margins
// never move a label. The page setup's orientation always holds; its paper
// and margins only when it names a paper, else the printer's own paper.
void setUp(QPrinter &printer, const std::optional<QPageLayout> &pageSetup)
{
    printer.setFullPage(true);
    if (!pageSetup)
        return;
    printer.setPageOrientation(pageSetup->orientation());
    if (pageSetup->pageSize().isValid()) {
        printer.setPageSize(pageSetup->pageSize());
        printer.setPageMargins(pageSetup->margins(), pageSetup->units());
    }
}

PrintResult failed(const QPrinter &printer, bool drawn)
{
    const QString file = printer.outputFileName();
    const QString failure = file.isEmpty()
                                ? QStringLiteral("The label sheet could not be printed.")
                                : QStringLiteral("The label sheet could not be written to ") +
                                      QDir::toNativeSeparators(file) + QLatin1Char('.');
    return {PrintResult::Outcome::Failed, drawn, failure};
}

// Whether the job went out: the painter ended cleanly, the printer reports
// no error and a PDF file holds the sheet.
bool sent(QPainter &painter, const QPrinter &printer)
{
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return false;
    const QString file = printer.outputFileName();
    return file.isEmpty() || QFileInfo(file).size() > 0;
}

} // namespace

PrintResult print(const ContainerControl1 &editor)
{
    return print(SheetInput::fromEditor(editor), editor.PrinterPageSetup);
}

PrintResult print(const SheetInput &input, const std::optional<QPageLayout> &pageSetup)
{
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, pageSetup);
    if (!PrintDialogService::exec(printer))
        return {};

    QPainter painter;
    if (!painter.begin(&printer))
        return failed(printer, false);
    const double scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    {
        Graphics g(&painter, printer.pageLayout().fullRectPoints());
        PageRenderer(input).draw(g);
    }
    // The job goes out here, before the editor lays out and recalls its
    // strips, so that no message of theirs stands over an open job.
    if (!sent(painter, printer))
        return failed(printer, true);
    return {PrintResult::Outcome::Printed, true, {}};
}

QPageLayout pageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    PrintDialogService::execPageSetup(printer);
    return printer.pageLayout();
}

} // namespace LabelSheetPrinter
