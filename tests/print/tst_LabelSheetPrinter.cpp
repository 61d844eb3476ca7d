/*
 * Tests the label sheet from PrintFiles down to the printed PDF. init opens an editor and routes
 * the host's print call to LabelSheetPrinter. A PrintDialogScript answers the print dialog,
 * cancelling it or pointing it at a PDF file, and MessageBoxScript collects any message boxes. The
 * PDF is read back with poppler-utils through PopplerTools: page count and size from pdfinfo,
 * fonts from pdffonts, word positions from pdftotext -bbox, and pixels from pdftoppm rasters, at
 * 72 dpi for fills and 720 dpi for line widths. A cancelled or failed print must leave the grid
 * and the dirty flag as they were. A finished one recalls the grid and marks the document dirty.
 */
#include "PopplerTools.h"
#include "PrintDialogScript.h"
#include "editor/OpenedEditorTest.h"

#include "listcontrol/ListboxMergable.h"
#include "platform/Graphics.h"
#include "print/LabelSheetPrinter.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// x is the word box's left edge and baseline its derived baseline, both in points from the page's
// top-left.
struct Word {
    QString text;
    double x = 0;
    double baseline = 0;
};

// The words of a page as pdftotext -bbox gives them; the baseline is the
// box's bottom less the descent of a 12-pixel Liberation Sans.
QList<Word> words(const QByteArray &bbox)
{
    // Static, so the pattern is compiled once. The groups capture xMin, yMax and the word text.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> found;
    for (const QRegularExpressionMatch &m : word.globalMatch(QString::fromUtf8(bbox)))
        found.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble() - 0.212 * 12});
    return found;
}

QList<Word> wordsNamed(const QList<Word> &all, const QString &text)
{
    QList<Word> found;
    for (const Word &w : all)
        if (w.text == text)
            found << w;
    return found;
}

bool near(QRgb pixel, const QColor &colour, int tolerance)
{
    // Each colour channel must be within tolerance. Alpha is not compared.
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Dark means a grey level below the midpoint of 0 to 255.
bool dark(QRgb pixel) { return qGray(pixel) < 128; }

// The runs of dark pixels along a line of an image: where each begins and
// how long it is.
QList<QPair<int, int>> darkRuns(int length, const std::function<bool(int)> &darkAt)
{
    QList<QPair<int, int>> runs;
    for (int i = 0; i < length; ++i) {
        if (!darkAt(i))
            continue;
        // A dark pixel right after the last run's end extends it. Dark at 3, 4, 5 and 9 gives {3,
        // 3} and {9, 1}.
        if (!runs.isEmpty() && runs.last().first + runs.last().second == i)
            ++runs.last().second;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

QList<QPair<int, int>> darkRunsDown(const QImage &image, int x)
{
    // Walks down column x, one pixel row at a time.
    return darkRuns(image.height(), [&](int y) { return dark(image.pixel(x, y)); });
}

} // namespace

class TestLabelSheetPrinter : public OpenedEditorTest {
    Q_OBJECT
private:
    PopplerTools m_poppler;

    void printThroughTheLabelLayer()
    {
        // Set after openEditor, since it needs the host the editor was opened with.
        m_host->onPrintLabelSheet = [](const ContainerControl1 &editor) { return LabelSheetPrinter::print(editor); };
    }

    // Patchbay 1 with its settings and a few labels, recalled as a file
    // would be, on a landscape page of the printer's own paper.
    void fillSheet()
    {
        ContainerControl1 &e = *m_editor;
        const QStringList settings{"5", "6.65", "48", "8", "Arial", "12"};
        for (int column = 0; column < settings.size(); ++column)
            e.document().setCell(PatchbayBlock::settingsRow(0), column, settings.at(column));
        const QList<std::tuple<int, int, QString>> cells{
            {0, 0, "In1"}, {14, 0, "1"}, {1, 0, "Kick"}, {5, 0, "2"}, {0, 25, "In25"},
            {2, 48, "Out48"}, {10, 5, "1"}, {22, 3, "4"}, {24, 7, "6"}, {0, 10, "Monitoring"}, {14, 10, "1"}};
        // Each tuple is row, column, text.
        for (const auto &[row, column, text] : cells)
            e.document().setCell(row, column, text);
        MessageBoxScript boxes;
        e.RecallPatchbay();
        // The recall must show no message box, or the sheet would not be in a known state.
        QCOMPARE(boxes.texts(), QStringList{});
        e.PrintTweakTop = 2;
        e.PrintTweakBottom = -2;
        e.PrinterPageSetup = QPageLayout(QPageSize(), QPageLayout::Landscape, QMarginsF());
        // Marked clean so the dirty flag checked later reflects only the print.
        e.document().markClean();
    }

private slots:
    void init()
    {
        openEditor();
        printThroughTheLabelLayer();
    }
    void cleanup() { closeEditor(); }

    void cancelledDialogChangesNothing()
    {
        ContainerControl1 &e = *m_editor;
        // A cell that a recall of the grid would clear, which shows whether printing got that far.
        e.GridList->setCell(0, 0, QStringLiteral("stray"));
        PrintDialogScript dialog;
        MessageBoxScript boxes;
        e.PrintFiles();
        QCOMPARE(dialog.shown, 1);
        // The printer was set to full page before the dialog was shown.
        QVERIFY(dialog.fullPageShown);
        QCOMPARE(boxes.texts(), QStringList{});
        QCOMPARE(e.GridList->Cell(0, 0), QStringLiteral("stray"));
        QCOMPARE(e.FileIsDirty(), 0);
    }

    void sheetPrintsOnOnePageOfTheLayoutsOrientation_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::newRow("landscape") << QPageLayout::Landscape;
        QTest::newRow("portrait") << QPageLayout::Portrait;
    }
    void sheetPrintsOnOnePageOfTheLayoutsOrientation()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        ContainerControl1 &e = *m_editor;
        e.PrinterPageSetup = QPageLayout(QPageSize(), orientation, QMarginsF());
        e.GridList->setCell(0, 0, QStringLiteral("stray"));
        const QString pdf = filePath(QStringLiteral("sheet.pdf"));
        PrintDialogScript dialog;
        dialog.printToFile(pdf);
        MessageBoxScript boxes;

        e.PrintFiles();

        QCOMPARE(boxes.texts(), QStringList{});
        QCOMPARE(dialog.layoutShown.orientation(), orientation);
        const std::optional<QByteArray> info = m_poppler.run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info, qPrintable(m_poppler.error));
        // pdfinfo pads its labels, so this matches a document of exactly one page.
        QVERIFY(info->contains("Pages:           1\n"));
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(QString::fromUtf8(*info));
        QVERIFY(size.hasMatch());
        // The page is wider than it is high exactly when the layout was landscape.
        QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), orientation == QPageLayout::Landscape);
        // Laid out and recalled: the strip shows the grid again, and the
        // document carries the mark.
        QCOMPARE(e.GridList->Cell(0, 0), QString());
        QCOMPARE(e.FileIsDirty(), 1);
    }

    void unwritableFileIsToldAndChangesNothing()
    {
        ContainerControl1 &e = *m_editor;
        // A plain file named "file" makes the directory path below it impossible to create, so
        // writing the PDF fails.
        QFile blocker(filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString pdf = filePath(QStringLiteral("file/sub/sheet.pdf"));
        e.GridList->setCell(0, 0, QStringLiteral("stray"));
        PrintDialogScript dialog;
        dialog.printToFile(pdf);
        MessageBoxScript boxes;

        e.PrintFiles();

        // The message shows the path with native separators and ends with a full stop.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("The label sheet could not be written to ") +
                                            QDir::toNativeSeparators(pdf) + QLatin1Char('.')});
        QCOMPARE(e.GridList->Cell(0, 0), QStringLiteral("stray"));
        QCOMPARE(e.FileIsDirty(), 0);
    }

    // The sheet as it lands on paper, read back from the PDF.
    void sheetLandsWhereItShouldOnPaper()
    {
        fillSheet();
        const QString pdf = filePath(QStringLiteral("sheet.pdf"));
        PrintDialogScript dialog;
        dialog.printToFile(pdf);
        m_editor->PrintFiles();

        const std::optional<QByteArray> fonts = m_poppler.run(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(fonts, qPrintable(m_poppler.error));
        QVERIFY2(fonts->contains("LiberationSans"), fonts->constData());

        const std::optional<QByteArray> bbox = m_poppler.run(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
        QVERIFY2(bbox, qPrintable(m_poppler.error));
        const QList<Word> all = words(*bbox);
        // Each word found must match its own expected point within 1 point in x and baseline.
        // Matches are erased so two words cannot claim one point, and the counts must agree.
        const auto at = [&](const QString &text, QList<QPointF> expected) {
            const QList<Word> found = wordsNamed(all, text);
            QCOMPARE(found.size(), expected.size());
            for (const Word &w : found) {
                const auto match = std::find_if(expected.begin(), expected.end(), [&](const QPointF &p) {
                    return qAbs(w.x - p.x()) <= 1 && qAbs(w.baseline - p.y()) <= 1;
                });
                QVERIFY2(match != expected.end(),
                         qPrintable(QStringLiteral("%1 at %2, %3").arg(text).arg(w.x).arg(w.baseline)));
                expected.erase(match);
            }
        };
        at(QStringLiteral("In1"), {{43, 82}});
        at(QStringLiteral("Kick"), {{52, 87}});
        // This word appears twice on the sheet, so both places are listed.
        at(QStringLiteral("In25"), {{660, 82}, {119, 162}});
        at(QStringLiteral("Out48"), {{680, 322}});
        // Bold, it is 6 points wider than in the regular weight: centred by
        // its bold width on column 10, whose middle is at 297.
        at(QStringLiteral("Monitoring"), {{266, 82}});

        // Fills, one pixel inside and outside their edges at 72 dpi.
        const QImage page = m_poppler.raster(pdf, 72, QRect(0, 0, 792, 612));
        QVERIFY2(!page.isNull(), qPrintable(m_poppler.error));
        const auto filled = [&](const QColor &colour, const QRect &rect) {
            // Samples one pixel inside each corner of the fill.
            for (const QPoint &inside : {QPoint(rect.left() + 1, rect.top() + 1), QPoint(rect.right() - 1, rect.top() + 1),
                                         QPoint(rect.left() + 1, rect.bottom() - 2),
                                         QPoint(rect.right() - 1, rect.bottom() - 2)})
                QVERIFY2(near(page.pixel(inside), colour, 2), qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
            const int middleY = rect.center().y();
            // Samples two pixels beyond the middle of each edge. The looser tolerance of 40
            // demands a clearly different colour there.
            for (const QPoint &outside : {QPoint(rect.left() - 2, middleY), QPoint(rect.right() + 2, middleY),
                                          QPoint(rect.center().x(), rect.top() - 2),
                                          QPoint(rect.center().x(), rect.bottom() + 2)})
                QVERIFY(!near(page.pixel(outside), colour, 40));
        };
        filled(QColor(41, 171, 226), QRect(QPoint(113, 68), QPoint(137, 90)));
        filled(QColor(255, 0, 0), QRect(QPoint(211, 228), QPoint(235, 250)));
        // The edge lines begin at x 24.
        QVERIFY(dark(page.pixel(25, 70)));
        QVERIFY(!dark(page.pixel(22, 70)));

        // At 720 dpi every line is one point wide: 8 to 15 dark rows.
        const QImage edges = m_poppler.raster(pdf, 720, QRect(500, 0, 2, 500));
        QVERIFY2(!edges.isNull(), qPrintable(m_poppler.error));
        QList<int> expectedEdges;
        for (int strip = 0; strip < 6; ++strip)
            expectedEdges << 70 + 80 * strip << 89 + 80 * strip;
        const QList<QPair<int, int>> runs = darkRunsDown(edges, 5);
        QCOMPARE(runs.size(), expectedEdges.size());
        for (int i = 0; i < runs.size(); ++i) {
            // An edge in points times 10 is its pixel row, allowed to be off by 10 pixels, one
            // point.
            QVERIFY2(qAbs(runs[i].first - expectedEdges[i] * 10) <= 10, qPrintable(QString::number(runs[i].first)));
            QVERIFY2(runs[i].second >= 8 && runs[i].second <= 15, qPrintable(QString::number(runs[i].second)));
        }
        // The divider of column 5 stands at 162, from the top edge to the
        // centre line.
        const QImage divider = m_poppler.raster(pdf, 720, QRect(155, 72, 15, 6));
        QVERIFY2(!divider.isNull(), qPrintable(m_poppler.error));
        const QList<QPair<int, int>> across =
            darkRuns(divider.width(), [&](int x) { return dark(divider.pixel(x, 30)); });
        QCOMPARE(across.size(), 1);
        // The run must start about (162 - 155) × 10 = 70 pixels into the raster.
        QVERIFY2(qAbs(across[0].first - (162 - 155) * 10) <= 10, qPrintable(QString::number(across[0].first)));
        QVERIFY(across[0].second >= 8 && across[0].second <= 15);
        QVERIFY(dark(page.pixel(162, 75)));
        // The divider is dark at 75 points down but not at 84, so it stops between them.
        QVERIFY(!dark(page.pixel(162, 84)));
    }

    // The header names the patchbay shown, not the entry the pop-up was
    // moved to since: choosing an entry does not recall it.
    void headerNamesThePatchbayShownNotThePopupsEntry()
    {
        ContainerControl1 &e = *m_editor;
        MessageBoxScript boxes;
        switchTo(3);
        // chooseRow runs the pop-up's handler and moves the selection to 6, but the editor still
        // shows patchbay 3.
        e.PatchbayInventoryCombo->chooseRow(6);
        QCOMPARE(e.PatchbayInventoryCombo->ListIndex(), 6);
        const QString pdf = filePath(QStringLiteral("sheet.pdf"));
        PrintDialogScript dialog;
        dialog.printToFile(pdf);

        e.PrintFiles();

        QCOMPARE(boxes.texts(), QStringList{});
        const std::optional<QByteArray> bbox = m_poppler.run(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
        QVERIFY2(bbox, qPrintable(m_poppler.error));
        const QList<Word> all = words(*bbox);
        const auto label = std::find_if(all.begin(), all.end(), [](const Word &w) { return w.text == "Number:"; });
        // Both the label and the word after it must exist before the next line dereferences label
        // + 1.
        QVERIFY(label != all.end() && label + 1 != all.end());
        QCOMPARE((label + 1)->text, QStringLiteral("3"));
    }

    // A line of pen 1 on a PDF page scaled to points is one point wide, as
    // the first drawing after begin and after a black text alike.
    void linesAreOnePointWideOnAPdfPage()
    {
        const QString pdf = filePath(QStringLiteral("lines.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A5));
            writer.setPageMargins(QMarginsF());
            QPainter painter(&writer);
            // Scaling by the writer's resolution over 72 makes one painter unit one point, so pen
            // 1 should be one point wide.
            const double scale = writer.resolution() / 72.0;
            painter.scale(scale, scale);
            Graphics g(&painter, QRect(0, 0, 400, 400));
            // The first drawing after the painter begins.
            g.DrawLine(10, 20, 300, 20);
            g.setTextSize(12);
            g.DrawString(QStringLiteral("Text"), 10, 60);
            // Drawn after the black text, to check that the line width is not changed by the text
            // drawn before it.
            g.DrawLine(10, 40, 300, 40);
        }
        // The block above has ended the painter and the writer, which finishes the PDF before
        // pdftoppm reads it.
        const QImage strip = m_poppler.raster(pdf, 720, QRect(200, 0, 2, 50));
        QVERIFY2(!strip.isNull(), qPrintable(m_poppler.error));
        const QList<QPair<int, int>> runs = darkRunsDown(strip, 5);
        // One run each for the lines at 20 and 40 points.
        QCOMPARE(runs.size(), 2);
        for (const auto &[top, length] : runs)
            QVERIFY2(length >= 8 && length <= 15, qPrintable(QString::number(length)));
    }
};

QTEST_MAIN(TestLabelSheetPrinter)
#include "tst_LabelSheetPrinter.moc"
