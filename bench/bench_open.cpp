// Reading a full label project (every patchbay's label rows filled, 960
// lines) from the page cache through the label file reader, against a plain
// read of the same file split into lines and fields (expected <= 1.3x). The
// reader's share is the line-end and encoding checks, trimming each field
// and filling the grid.

#include "harness/Bench.h"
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
    if (!LabelFileWriter::write(path, grid).ok()) {
        std::printf("  the project could not be written\n");
        return 1;
    }

    bool failed = false;
    qsizetype sink = 0;
    auto ours = [&] {
        const LabelFileReader::Result result = LabelFileReader::readFile(path);
        if (!result.ok())
            failed = true;
    };
    auto bare = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            failed = true;
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString &line : text.split(QLatin1Char('\n')))
            sink += line.split(QLatin1Char(',')).size();
    };
    ours();
    bare();
    QList<double> oursMs, bareMs;
    for (int i = 0; i < 41; ++i) {
        bareMs += Bench::timeRepeated(1, bare);
        oursMs += Bench::timeRepeated(1, ours);
    }
    Bench::printComparison(QStringLiteral("Opening a full project (960 lines)"), QStringLiteral("label file reader"),
                           oursMs, QStringLiteral("plain read and split"), bareMs);
    if (failed)
        std::printf("  a read failed: the figures above do not count\n");
    std::fflush(stdout);
    return failed || sink == 0 ? 1 : 0;
}
