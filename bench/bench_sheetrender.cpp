// One label sheet at 48 points drawn by the page renderer onto a 792 x 612
// image (the preview's landscape page), against the same texts, fills and
// lines drawn straight on a QPainter. Target: at most 2x the plain drawing.

#include "harness/Bench.h"
#include "harness/Checks.h"
#include "platform/Graphics.h"
#include "print/PageRenderer.h"
#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

constexpr int Repetitions = 300;

// A patchbay as an engineer fills it: every label written, colours, a few
// dividers, bold inputs and a merged pair per strip.
ValueGrid filledGrid()
{
    ValueGrid grid;
    for (int strip : {1, 2}) {
        for (int row : {0, 1})
            for (int column = 0; column <= 48; ++column) {
                grid.setCell(PatchbayBlock::row(0, PatchbayBlock::LabelText, strip, row), column,
                             QStringLiteral("Ch %1").arg(48 * (2 * (strip - 1) + row) + column + 1));
                if (column % 8 == 0)
                    grid.setCell(PatchbayBlock::row(0, PatchbayBlock::DrawnLine, strip, row), column, QStringLiteral("1"));
                if (row == 0 && column % 3 == 0)
                    grid.setCell(PatchbayBlock::row(0, PatchbayBlock::Bold, strip, row), column, QStringLiteral("1"));
            }
        for (int column = 0; column <= 48; ++column)
            grid.setCell(PatchbayBlock::row(0, PatchbayBlock::ColourCode, strip, 0), column,
                         QString::number(column % 7));
        grid.setCell(PatchbayBlock::row(0, PatchbayBlock::MergeSpan, strip, 0), 2, QStringLiteral("2"));
    }
    return grid;
}

// What the renderer asked to draw, to be drawn again without it.
struct Drawing {
    enum Kind { Text, Line, Fill } kind;
    QRectF geometry; // a line from its top-left to its bottom-right
    QString text;
    QColor colour;
    QFont font;
};

class Recorder : public Graphics {
public:
    Recorder() : Graphics(792, 612) {}
    std::vector<Drawing> drawings;

    void DrawString(const QString &text, double x, double y, double, bool) override
    {
        drawings.push_back({Drawing::Text, QRectF(x, y, 0, 0), text, ForeColor(), font()});
    }
    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        drawings.push_back({Drawing::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)), {}, ForeColor(), {}});
    }
    void FillRect(double x, double y, double w, double h) override
    {
        drawings.push_back({Drawing::Fill, QRectF(x, y, w, h), {}, ForeColor(), {}});
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ValueGrid grid = filledGrid();
    SheetInput input;
    input.width = 6.65;
    input.height = 5;
    input.points = 48;
    input.groupSpacing = 8;
    input.clientName = QStringLiteral("Studio A");
    input.fontName = QStringLiteral("Arial");
    input.fontSize = 12;
    input.tweakTop = 2;
    input.tweakBottom = -2;
    input.cell = [&grid](int row, int column) { return grid.Cell(row, column); };
    const PageRenderer renderer(input);

    QImage page(792, 612, QImage::Format_ARGB32_Premultiplied);
    const auto render = [&] {
        page.fill(Qt::white);
        QPainter painter(&page);
        Graphics g(&painter, page.rect());
        renderer.draw(g);
    };

    Recorder recorder;
    renderer.draw(recorder);
    const auto plain = [&] {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setClipRect(page.rect());
        for (const Drawing &d : recorder.drawings) {
            switch (d.kind) {
            case Drawing::Text:
                painter.setFont(d.font);
                painter.setPen(d.colour);
                painter.drawText(d.geometry.topLeft(), d.text);
                break;
            case Drawing::Line:
                painter.setPen(QPen(d.colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter.drawLine(d.geometry.topLeft() + QPointF(0.5, 0.5), d.geometry.bottomRight() + QPointF(0.5, 0.5));
                break;
            case Drawing::Fill:
                painter.fillRect(d.geometry, d.colour);
                break;
            }
        }
    };

    render();
    plain();
    // Each run starts from a white page: the labels' text and lines must
    // show on it afterwards.
    page.fill(Qt::transparent);
    const QList<double> ours = Bench::timeRepeated(Repetitions, render);
    bool drawn = Bench::check(Bench::inkPixels(page) > 0, QStringLiteral("the page renderer drew nothing"));
    page.fill(Qt::transparent);
    const QList<double> baseline = Bench::timeRepeated(Repetitions, plain);
    drawn &= Bench::check(!recorder.drawings.empty() && Bench::inkPixels(page) > 0,
                          QStringLiteral("the plain drawing drew nothing (%1 drawings recorded)")
                              .arg(recorder.drawings.size()));
    if (drawn) {
        Bench::printComparison(QStringLiteral("Label sheet at 48 points on a 792 x 612 page"),
                               QStringLiteral("page renderer"), ours, QStringLiteral("plain QPainter"), baseline);
        std::printf("  %zu drawings per sheet\n", recorder.drawings.size());
        std::printf("  target             at most 2x the plain drawing\n");
    }
    return Bench::exitCode();
}
