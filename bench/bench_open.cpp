// Reading a full label project (every patchbay's label rows filled, 960
// lines) from the page cache through the label file reader, against a plain
// read of the same file split into lines and fields (expected <= 1.3x). The
// reader's share is the line-end and encoding checks, trimming each field
// and filling the grid.

#include "harness/Bench.h"
#include "harness/Checks.h"
#include "project/LabelFileReader.h"
#include "project/LabelFileWriter.h"
#include "project/PatchbayBlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    ValueGrid grid;
    for (int bay = 1; bay <= PatchbayBlock::BayCount; ++bay) {
        const int first = PatchbayBlock::firstRow(bay);
        for (int offset = 0; offset < 26; ++offset)
            if (offset != PatchbayBlock::CaptionRow)
                for (int column = 0; column < 49; ++column)
                    grid.setCell(first + offset, column, QStringLiteral("Ch %1").arg(bay * 100 + column));
    }
    grid.setCell(PatchbayBlock::ProjectRow, PatchbayBlock::Version, QStringLiteral("3.5"));

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("full.lbl"));
    if (!Bench::check(LabelFileWriter::write(path, grid).ok(), QStringLiteral("the project could not be written")))
        return Bench::exitCode();

    // Each read must give back the last patchbay's last label cell.
    const int lastRow = PatchbayBlock::firstRow(PatchbayBlock::BayCount) + 25;
    const QString lastCell = grid.Cell(lastRow, 48);
    int unread = 0;
    qsizetype sink = 0;
    auto ours = [&] {
        const LabelFileReader::Result result = LabelFileReader::readFile(path);
        if (!result.ok() || result.grid.Cell(lastRow, 48) != lastCell)
            ++unread;
    };
    auto bare = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ++unread;
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString &line : text.split(QLatin1Char('\n')))
            sink += line.split(QLatin1Char(',')).size();
    };
    ours();
    bare();
    const qsizetype fieldsPerRead = sink;
    const int runs = 41;
    QList<double> oursMs, bareMs;
    for (int i = 0; i < runs; ++i) {
        bareMs += Bench::timeRepeated(1, bare);
        oursMs += Bench::timeRepeated(1, ours);
    }
    // Each plain read splits as many fields as the first, one or more a line.
    bool held =
        Bench::check(unread == 0, QStringLiteral("%1 reads failed or did not give back the last label").arg(unread));
    held &= Bench::check(fieldsPerRead >= 960 && sink == (runs + 1) * fieldsPerRead,
                         QStringLiteral("the plain reads split %1 fields in all, %2 in the first")
                             .arg(sink)
                             .arg(fieldsPerRead));
    if (held)
        Bench::printComparison(QStringLiteral("Opening a full project (960 lines)"),
                               QStringLiteral("label file reader"), oursMs, QStringLiteral("plain read and split"),
                               bareMs);
    std::fflush(stdout);
    return Bench::exitCode();
}
