// One press on a print offset arrow of the print preview (the step, the
// field and its cell, the commit and recall of the shown patchbay, the sheet
// rendered onto the preview's page and the page repainted), against what it
// cannot do without: CommitPatchbay plus one bare render of the same sheet
// onto a 792 x 612 image. Target: at most 1.5x.

#include "editor/form/ContainerControl1.h"
#include "editor/widgets/UpDownArrows.h"
#include "harness/Bench.h"
#include "harness/BenchEditor.h"
#include "platform/Graphics.h"
#include "print/PageRenderer.h"
#include "print/PrintPreviewWindow.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchEditor opened("bench_previewarrow");
    if (!opened.ok())
        return 1;
    ContainerControl1 &editor = opened.editor();
    for (int column = 0; column < 49; ++column) {
        for (int row = 0; row < 4; ++row)
            editor.document().setCell(row, column, QStringLiteral("Ch %1").arg(row * 49 + column + 1));
        editor.document().setCell(22, column, QString::number(column % 7));
    }
    editor.RecallPatchbay();
    editor.PrintPreview();
    PrintPreviewWindow *preview = PrintPreviewWindow::existing();
    if (!preview) {
        std::fprintf(stderr, "bench_previewarrow: no preview window\n");
        return 1;
    }
    preview->Timer1->stop();

    // Up and down in turn, so the offset stays where it was.
    bool up = true;
    const auto press = [&] {
        QToolButton *arrow = up ? preview->UpDownArrows1->upArrow() : preview->UpDownArrows1->downArrow();
        up = !up;
        arrow->click();
        QCoreApplication::sendPostedEvents();
    };
    QImage page(PrintPreviewWindow::LandscapePage, QImage::Format_ARGB32_Premultiplied);
    const auto commitAndRender = [&] {
        editor.CommitPatchbay();
        page.fill(Qt::transparent);
        QPainter painter(&page);
        Graphics g(&painter, page.rect());
        PageRenderer(SheetInput::fromEditor(editor)).draw(g);
    };

    press();
    commitAndRender();
    QList<double> pressMs, baselineMs;
    for (int i = 0; i < 41; ++i) {
        baselineMs += Bench::timeRepeated(1, commitAndRender);
        pressMs += Bench::timeRepeated(1, press);
    }
    Bench::printComparison(QStringLiteral("Print offset arrow press, 48 points"), QStringLiteral("arrow press"),
                           pressMs, QStringLiteral("commit + bare render"), baselineMs);
    std::printf("  target             at most 1.5x\n");
    return 0;
}
