// A full repaint of a label strip's list: 3 rows of 49 columns at strip size
// (1400 x 60), every cell painted by the styled list's own background and text
// steps, against a bare widget that fills and labels the same 147 cells with
// QPainter directly. A repaint must stay far below a 60 Hz frame (16.7 ms).

#include "harness/Bench.h"
#include "harness/Checks.h"
#include "harness/StripList.h"
#include "listcontrol/ListboxClass.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int Rows = 3;
constexpr int Columns = 49;
constexpr int Repetitions = 200;
const QSize StripSize(1400, 60);

QString label(int row, int column)
{
    if (row == 2)
        return {};
    if (column % 7 == 0)
        return QStringLiteral("Drum\nOH %1").arg(column);
    return QStringLiteral("Ch %1").arg(row * Columns + column + 1);
}

class BareStrip : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int w = width() / Columns;
        const int h = height() / Rows;
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Columns; ++c) {
                const QRect cell(c * w, r * h, w, h);
                p.fillRect(cell, (r % 2) ? QColor(0xF0, 0xF0, 0xF0) : Qt::white);
                p.setPen(Qt::black);
                p.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, label(r, c));
            }
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    ListboxModule::ListboxClass list;
    Bench::fillStrip(list, Rows, Columns, StripSize, label);
    list.setCellBorderLeft(0, 12, 2, 1, 4);
    list.setCellBold(0, -1, true);

    BareStrip bare;
    bare.resize(StripSize);

    QImage target(StripSize, QImage::Format_ARGB32_Premultiplied);
    auto paintList = [&] { list.render(&target); };
    auto paintBare = [&] { bare.render(&target); };
    paintList();
    paintBare();

    // Each series draws over a transparent fill: its text and lines must show.
    target.fill(Qt::transparent);
    const QList<double> ours = Bench::timeRepeated(Repetitions, paintList);
    bool painted = Bench::check(Bench::inkPixels(target) > 0, QStringLiteral("the styled list drew nothing"));
    target.fill(Qt::transparent);
    const QList<double> baseline = Bench::timeRepeated(Repetitions, paintBare);
    painted &= Bench::check(Bench::inkPixels(target) > 0, QStringLiteral("the bare strip drew nothing"));
    if (painted) {
        Bench::printComparison(QStringLiteral("Strip list repaint, 3 x 49 cells at 1400 x 60"),
                               QStringLiteral("styled list"), ours, QStringLiteral("bare QPainter"), baseline);
        std::printf("  frame budget       16.67 ms at 60 Hz, target under 2 ms\n");
    }
    return Bench::exitCode();
}
