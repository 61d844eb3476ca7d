// A full repaint of the editor's label area at 48 points: both label strips
// (texts, colour codes, the current cell, a merged label) and both jack
// strips (backdrop, jacks, numbers), against the same four lists painted
// without the editor's paint handlers, where each list draws its plain
// cells. Target: at most 1.5x the plain lists, and under 2 ms.

#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PlainList.h"
#include "harness/Bench.h"
#include "harness/BenchEditor.h"
#include "harness/Checks.h"
#include "listcontrol/ListboxMergable.h"
#include "project/PatchbayBlock.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <vector>

namespace {

constexpr int Repetitions = 300;

// A patchbay as an engineer fills it: every label written, a colour on
// most columns, one merged pair per strip.
void fillLabels(ContainerControl1 &e)
{
    using ListboxModule::ListboxMergable;
    ListboxMergable *const strips[] = {e.GridList, e.GridList2};
    for (int s = 0; s < 2; ++s) {
        ListboxMergable *strip = strips[s];
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < strip->ColumnCount(); ++column)
                strip->setCell(row, column, QStringLiteral("Ch %1").arg(48 * (2 * s + row) + column + 1));
        const int colourRow = PatchbayBlock::row(e.CurrentValueRows, PatchbayBlock::ColourCode, s + 1, 0);
        for (int column = 0; column < 49; ++column)
            e.document().setCell(colourRow, column, QString::number(column % 7));
        strip->MergeCells(0, 2, 1, 2);
    }
    e.GridSelected = 1;
    e.chooseCurrentCell(0, 5);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchEditor opened("bench_strippaint");
    if (!opened.ok())
        return 1;
    ContainerControl1 &editor = opened.editor();
    fillLabels(editor);

    const std::vector<QWidget *> lists{editor.GridList, editor.GridListPatchPoints, editor.GridList2,
                                       editor.GridListPatchPoints2};
    std::vector<QImage> targets;
    for (QWidget *list : lists)
        targets.emplace_back(list->size(), QImage::Format_ARGB32_Premultiplied);
    auto paint = [&](std::vector<size_t> which) {
        return [&lists, &targets, which] {
            for (size_t i : which)
                lists[i]->render(&targets[i]);
        };
    };
    const auto repaint = paint({0, 1, 2, 3});
    const auto labelStrips = paint({0, 2});
    const auto jackStrips = paint({1, 3});
    // Each list must have drawn over the transparent fill: text and lines.
    const auto clearTargets = [&targets] {
        for (QImage &target : targets)
            target.fill(Qt::transparent);
    };
    const auto checkDrawn = [&](const QString &painting) {
        bool drawn = true;
        for (size_t i = 0; i < targets.size(); ++i)
            drawn &= Bench::check(Bench::inkPixels(targets[i]) > 0,
                                  QStringLiteral("%1 drew nothing on list %2").arg(painting).arg(i));
        return drawn;
    };

    repaint();
    clearTargets();
    const QList<double> withHandlers = Bench::timeRepeated(Repetitions, repaint);
    const QList<double> labelsWithHandlers = Bench::timeRepeated(Repetitions, labelStrips);
    const QList<double> jacksWithHandlers = Bench::timeRepeated(Repetitions, jackStrips);
    bool painted = checkDrawn(QStringLiteral("the editor's painting"));
    const std::vector<QImage> editorPainted = targets;

    // The same lists, each drawing its cells itself.
    editor.GridList->handlers.CellBackgroundPaint = nullptr;
    editor.GridList2->handlers.CellBackgroundPaint = nullptr;
    for (PlainList *jacks : {editor.GridListPatchPoints, editor.GridListPatchPoints2}) {
        jacks->handlers.CellBackgroundPaint = nullptr;
        jacks->handlers.CellTextPaint = nullptr;
    }
    repaint();
    clearTargets();
    const QList<double> plain = Bench::timeRepeated(Repetitions, repaint);
    const QList<double> plainLabels = Bench::timeRepeated(Repetitions, labelStrips);
    const QList<double> plainJacks = Bench::timeRepeated(Repetitions, jackStrips);
    painted &= checkDrawn(QStringLiteral("the plain lists"));
    // The editor's handlers paint what the plain lists do not (colours, the
    // current cell, the jacks): the same picture means they did not run.
    for (size_t i = 0; i < targets.size(); ++i)
        painted &= Bench::check(
            targets[i] != editorPainted[i],
            QStringLiteral("list %1 looked the same with and without the editor's painting").arg(i));
    if (!painted)
        return Bench::exitCode();

    Bench::printComparison(QStringLiteral("Label area repaint at 48 points: 2 label strips and 2 jack strips"),
                           QStringLiteral("editor's painting"), withHandlers, QStringLiteral("plain lists"), plain);
    std::printf("  of which label strips %.2f ms (plain %.2f ms), jack strips %.2f ms (plain %.2f ms)\n",
                Bench::median(labelsWithHandlers), Bench::median(plainLabels), Bench::median(jacksWithHandlers),
                Bench::median(plainJacks));
    std::printf("  target             at most 1.5x the plain lists, under 2 ms\n");
    return Bench::exitCode();
}
