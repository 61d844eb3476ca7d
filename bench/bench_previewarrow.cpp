// One press on a print offset arrow of the print preview (the step, the
// field and its cell, the commit and recall of the shown patchbay, the sheet
// rendered onto the preview's page and the page repainted), against what it
// cannot do without: CommitPatchbay plus one bare render of the same sheet
// onto a 792 x 612 image. Target: at most 1.5x.

#include "editor/form/ContainerControl1.h"
#include "editor/widgets/UpDownArrows.h"
#include "harness/Bench.h"
#include "harness/BenchEditor.h"
#include "harness/Checks.h"
#include "platform/Graphics.h"
#include "print/PageRenderer.h"
#include "print/PreviewCanvas.h"
#include "print/PrintPreviewWindow.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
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
    if (!Bench::check(preview != nullptr, QStringLiteral("no preview window")))
        return Bench::exitCode();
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

    // Each press must step the offset field and draw the page anew, moved
    // by the step: its drawing differs from the last press's.
    const int startOffset = preview->TextPrintingTweakTop->text().toInt();
    const auto drawingSum = [preview] {
        const QImage &drawing = preview->CanvasPreview->drawing();
        return qHashBits(drawing.constBits(), size_t(drawing.sizeInBytes()));
    };
    size_t lastSum = drawingSum();
    int unstepped = 0;
    int undrawn = 0;
    const auto pressRun = [&] {
        const int expected = up ? startOffset + 1 : startOffset;
        const QList<double> ms = Bench::timeRepeated(1, press);
        unstepped += preview->TextPrintingTweakTop->text() == QString::number(expected) ? 0 : 1;
        const size_t sum = drawingSum();
        undrawn += sum != lastSum && Bench::inkPixels(preview->CanvasPreview->drawing()) > 0 ? 0 : 1;
        lastSum = sum;
        return ms;
    };

    const int runs = 41;
    pressRun();
    commitAndRender();
    QList<double> pressMs, baselineMs;
    for (int i = 0; i < runs; ++i) {
        baselineMs += Bench::timeRepeated(1, commitAndRender);
        pressMs += pressRun();
    }
    bool held = Bench::check(unstepped == 0, QStringLiteral("%1 of %2 presses left the offset field unstepped")
                                                 .arg(unstepped)
                                                 .arg(runs + 1));
    held &= Bench::check(undrawn == 0, QStringLiteral("%1 of %2 presses did not draw the page anew")
                                           .arg(undrawn)
                                           .arg(runs + 1));
    held &= Bench::check(Bench::inkPixels(page) > 0, QStringLiteral("the bare render drew nothing"));
    held &= Bench::checkNoMessages(opened.messages(), QStringLiteral("the presses"));
    if (held) {
        Bench::printComparison(QStringLiteral("Print offset arrow press, 48 points"), QStringLiteral("arrow press"),
                               pressMs, QStringLiteral("commit + bare render"), baselineMs);
        std::printf("  target             at most 1.5x\n");
    }
    return Bench::exitCode();
}
