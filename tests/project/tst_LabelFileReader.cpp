/*
 * Tests LabelFileReader on label files built in memory. numberedFile and withLine build files in
 * which every field names its own line and field, so a read cell shows which line landed in which
 * row. The data-driven read cases pin down the rules for line count, field count, line ends,
 * trimming and encoding, and the older format's line mapping. encodingPerLine checks that each
 * line picks UTF-8 or Latin-1 by itself. The remaining slots use real files to cover unreadable
 * paths, the size limit and a round trip through LabelFileWriter, and call isCurrentVersion and
 * upgradeMergeSpans on grids directly.
 */
#include "project/LabelFileReader.h"
#include "project/LabelFileWriter.h"
#include "project/PatchbayBlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using Status = LabelFileReader::Status;
using Format = LabelFileReader::Format;

// One line of fields "r<line>c<field>", fields 0 to count-1.
QByteArray numberedLine(int line, int count)
{
    // Every field is unique: numberedLine(3, 2) gives "r3c0,r3c1", so any cell read back tells its
    // source line and field.
    QStringList fields;
    for (int field = 0; field < count; ++field)
        fields << QStringLiteral("r%1c%2").arg(line).arg(field);
    return fields.join(QLatin1Char(',')).toUtf8();
}

// lines numbered lines of fields fields each, joined by eol, with eol after
// the last one when finalEol.
QByteArray numberedFile(int lines, int fields = 50, const QByteArray &eol = "\n", bool finalEol = true)
{
    QByteArrayList all;
    for (int line = 0; line < lines; ++line)
        all << numberedLine(line, fields);
    // numberedFile(2, 1) gives "r0c0\nr1c0\n" with finalEol, and "r0c0\nr1c0" without it; the
    // reader counts both as two lines.
    return all.join(eol) + (finalEol ? eol : QByteArray());
}

// Splits on LF only, so callers swap in other line ends after this. With a final LF, the split's
// last element is the empty tail, and the join puts that LF back. line counts from 0.
QByteArray withLine(QByteArray file, int line, const QByteArray &text)
{
    QByteArrayList lines = file.split('\n');
    lines[line] = text;
    return lines.join('\n');
}

} // namespace

class TestLabelFileReader : public QObject {
    Q_OBJECT
private slots:
    // Each row: the file's bytes, then what the read gives and one cell of
    // the grid that shows where the lines went ("" row -1 skips the check).
    void read_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");

        // Status and Format travel through the table as int and are compared as int in read().
        const int ok = int(Status::Ok), corrupt = int(Status::Corrupt);
        const int current = int(Format::Current), older = int(Format::Older);

        // 960 lines of 50 fields is the saved shape: r959c48 shows the last line landing in row
        // 959 and field 48 in column 48.
        QTest::newRow("saved file, 960 lines") << numberedFile(960) << ok << current << 960 << 959 << 48 << "r959c48";
        QTest::newRow("960 lines, no final line end")
            << numberedFile(960, 50, "\n", false) << ok << current << 960 << 959 << 0 << "r959c0";
        // One line past 960 is Corrupt, yet lineCount still reports 961. An LF after the final LF
        // counts as one more, empty line, unlike the single final LF of the 960-line row.
        QTest::newRow("961 lines") << numberedFile(961) << corrupt << current << 961 << -1 << 0 << "";
        QTest::newRow("961st line empty") << numberedFile(960) + "\n" << corrupt << current << 961 << -1 << 0 << "";
        // 100 lines already read as Current, while the 49 and 99 lines below read as Older, so the
        // line count picks the format.
        QTest::newRow("100 lines: current format")
            << numberedFile(100) << ok << current << 100 << 99 << 3 << "r99c3";
        QTest::newRow("CRLF") << numberedFile(100, 50, "\r\n") << ok << current << 100 << 99 << 48 << "r99c48";
        // A lone CR also ends a line: row 50 holds r50c7 only if every CR split the file.
        QTest::newRow("CR") << numberedFile(100, 50, "\r") << ok << current << 100 << 50 << 7 << "r50c7";
        // The byte-order mark is dropped rather than glued to the first field, so row 0 column 0
        // reads plain r0c0.
        QTest::newRow("byte-order mark")
            << "\xEF\xBB\xBF" + numberedFile(100) << ok << current << 100 << 0 << 0 << "r0c0";
        // 49 fields are enough and fill columns 0 to 48. With 51, field 49 and the extra field are
        // not read, so column 49 stays empty.
        QTest::newRow("49 fields") << numberedFile(100, 49) << ok << current << 100 << 5 << 48 << "r5c48";
        QTest::newRow("51 fields: field 49 on not read")
            << numberedFile(100, 51) << ok << current << 100 << 5 << 49 << "";
        // A single line with 48 fields makes the whole file Corrupt, and so does one empty line.
        QTest::newRow("48 fields") << withLine(numberedFile(100), 40, numberedLine(40, 48)) << corrupt << current
                                   << 100 << -1 << 0 << "";
        QTest::newRow("empty line") << withLine(numberedFile(100), 0, "") << corrupt << current << 100 << -1 << 0
                                    << "";
        QTest::newRow("fields trimmed") << withLine(numberedFile(100), 3, " A ," + QByteArray(48, ','))
                                        << ok << current << 100 << 3 << 0 << "A";
        QTest::newRow("blank field") << withLine(numberedFile(100), 3, "A,   " + QByteArray(48, ','))
                                     << ok << current << 100 << 3 << 1 << "";
        QTest::newRow("line end stand-in kept")
            << withLine(numberedFile(100), 9, QString(QStringLiteral("a\u2028 ,")).toUtf8() + QByteArray(48, ','))
            << ok << current << 100 << 9 << 0 << QStringLiteral("a\u2028");
        // E9 followed by nothing is not valid UTF-8, so this line is read as Latin-1 and the byte
        // becomes é.
        QTest::newRow("invalid UTF-8 read as Latin-1")
            << withLine(numberedFile(100), 2, "caf\xE9" + QByteArray(49, ',')) << ok << current << 100 << 2 << 0
            << QStringLiteral("caf\u00e9");
        // These five bytes hold neither LF nor CR, so 3000 copies make one line. A file with too
        // few lines reports Older together with Corrupt.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x80", 5).repeated(3000) << corrupt << older << 1
                                << -1 << 0 << "";

        // Older files: lines 1-4 to rows 0-3, lines 9-49 to rows 4-44.
        QTest::newRow("older, 49 lines: line 9 to row 4")
            << numberedFile(49) << ok << older << 49 << 4 << 0 << "r8c0";
        QTest::newRow("older: line 14 to row 9") << numberedFile(49) << ok << older << 49 << 9 << 9 << "r13c9";
        QTest::newRow("older: line 4 to row 3") << numberedFile(49) << ok << older << 49 << 3 << 48 << "r3c48";
        // Rows 45 and on keep the bare grid's content at column 0.
        QTest::newRow("older: rows past 44 bare") << numberedFile(49) << ok << older << 49 << 45 << 0 << "";
        QTest::newRow("older, 99 lines") << numberedFile(99) << ok << older << 99 << 44 << 0 << "r48c0";
        QTest::newRow("older: lines 5-8 unchecked")
            << withLine(withLine(numberedFile(49), 4, ""), 7, "x") << ok << older << 49 << 4 << 1 << "r8c1";
        QTest::newRow("older: 48 fields on line 9")
            << withLine(numberedFile(49), 8, numberedLine(8, 48)) << corrupt << older << 49 << -1 << 0 << "";
        QTest::newRow("older: short line past 49 ignored")
            << withLine(numberedFile(60), 55, "x") << ok << older << 60 << 44 << 2 << "r48c2";
        QTest::newRow("older, 48 lines") << numberedFile(48) << corrupt << older << 48 << -1 << 0 << "";
        // An empty file and a file of only a byte-order mark still count one line, and both report
        // Older with Corrupt.
        QTest::newRow("empty file") << QByteArray() << corrupt << older << 1 << -1 << 0 << "";
        QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << corrupt << older << 1 << -1 << 0 << "";
    }

    void read()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(int, format);
        QFETCH(int, lineCount);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, cell);

        const LabelFileReader::Result result = LabelFileReader::read(bytes);
        QCOMPARE(int(result.status), status);
        QCOMPARE(int(result.format), format);
        QCOMPARE(result.lineCount, lineCount);
        if (result.ok() && row >= 0)
            QCOMPARE(result.grid.Cell(row, column), cell);
        // A failed read hands back a bare ValueGrid, never a partly filled one.
        if (!result.ok())
            QVERIFY(result.grid == ValueGrid());
    }

    // The encoding is decided per line: lines 0 and 5 of a 100-line file are
    // replaced, each checked in field 0 (line 5 also in field 1).
    void encodingPerLine_data()
    {
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QByteArray>("line0");
        QTest::addColumn<QByteArray>("line5");
        QTest::addColumn<QString>("cell0");
        QTest::addColumn<QString>("cell5");
        QTest::addColumn<QString>("cell5Next");
        QTest::addColumn<QByteArray>("eol");

        QTest::newRow("mixed: only the bad line in Latin-1")
            << QByteArray() << QByteArray("Studio \xFF A") << QByteArray("Caf\xC3\xA9,\xC3\x9C-Bass")
            << QStringLiteral("Studio \u00ff A") << QStringLiteral("Caf\u00e9") << QStringLiteral("\u00dc-Bass")
            << QByteArray("\n");
        QTest::newRow("wholly UTF-8") << QByteArray() << QByteArray("\xE2\x80\x93 A \xF0\x9F\x8E\xB5")
                                      << QByteArray("Caf\xC3\xA9,\xC3\x9C-Bass") << QStringLiteral("\u2013 A \U0001F3B5")
                                      << QStringLiteral("Caf\u00e9") << QStringLiteral("\u00dc-Bass")
                                      << QByteArray("\n");
        QTest::newRow("wholly Latin-1") << QByteArray() << QByteArray("caf\xE9") << QByteArray("\xDC-Bass,\xA9 2")
                                        << QStringLiteral("caf\u00e9") << QStringLiteral("\u00dc-Bass")
                                        << QStringLiteral("\u00a9 2") << QByteArray("\n");
        // A lead byte, a stray byte, then the continuation byte: the line is
        // not UTF-8 even though its other characters are.
        QTest::newRow("multi-byte character split by a bad byte")
            << QByteArray() << QByteArray("Caf\xC3\xFF\xA9") << QByteArray("\xC3\x9C-Bass,Kick")
            << QStringLiteral("Caf\u00c3\u00ff\u00a9") << QStringLiteral("\u00dc-Bass") << QStringLiteral("Kick")
            << QByteArray("\n");
        QTest::newRow("byte-order mark before a Latin-1 first line")
            << QByteArray("\xEF\xBB\xBF") << QByteArray("caf\xE9") << QByteArray("Caf\xC3\xA9,x")
            << QStringLiteral("caf\u00e9") << QStringLiteral("Caf\u00e9") << QStringLiteral("x")
            << QByteArray("\n");
        // Line ends other than LF, in a file decoded in one go and in one
        // decoded line by line.
        QTest::newRow("wholly UTF-8, CR LF")
            << QByteArray() << QByteArray("\xE2\x80\x93 A") << QByteArray("Caf\xC3\xA9,\xC3\x9C-Bass")
            << QStringLiteral("\u2013 A") << QStringLiteral("Caf\u00e9") << QStringLiteral("\u00dc-Bass")
            << QByteArray("\r\n");
        QTest::newRow("mixed, CR") << QByteArray() << QByteArray("Studio \xFF A") << QByteArray("Caf\xC3\xA9,x")
                                   << QStringLiteral("Studio \u00ff A") << QStringLiteral("Caf\u00e9")
                                   << QStringLiteral("x") << QByteArray("\r");
    }

    void encodingPerLine()
    {
        QFETCH(QByteArray, bom);
        QFETCH(QByteArray, line0);
        QFETCH(QByteArray, line5);
        QFETCH(QString, cell0);
        QFETCH(QString, cell5);
        QFETCH(QString, cell5Next);
        QFETCH(QByteArray, eol);

        // line0 has no comma, so 48 more give 49 fields; line5 has one, so it gets 50. The
        // LF-to-eol swap runs after withLine, which splits on LF, and the byte-order mark goes in
        // front of everything.
        const QByteArray file =
            bom + withLine(withLine(numberedFile(100), 0, line0 + QByteArray(48, ',')), 5, line5 + QByteArray(48, ','))
                      .replace('\n', eol);
        const LabelFileReader::Result result = LabelFileReader::read(file);
        QVERIFY(result.ok());
        QCOMPARE(result.grid.Cell(0, 0), cell0);
        QCOMPARE(result.grid.Cell(5, 0), cell5);
        QCOMPARE(result.grid.Cell(5, 1), cell5Next);
        // Row 6 shows that the replaced lines left their neighbours where they were.
        QCOMPARE(result.grid.Cell(6, 0), QStringLiteral("r6c0"));
    }

    // A saved project with one stray byte in the client name opens, saves
    // and reopens with its accented labels intact.
    void strayByteSurvivesSaveAndReopen()
    {
        const int project = PatchbayBlock::ProjectRow;
        QByteArrayList clientLine(LabelFileReader::FieldCount + 1);
        clientLine[PatchbayBlock::ClientName] = "Studio \xFF A";
        // A 960-line file reads as Current, so line ProjectRow of the file lands in grid row
        // ProjectRow.
        const QByteArray bytes =
            withLine(withLine(numberedFile(960), 0, "Caf\xC3\xA9,\xC3\x9C-Bass" + QByteArray(48, ',')), project,
                     clientLine.join(','));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mixed.lbl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        const LabelFileReader::Result opened = LabelFileReader::readFile(path);
        QVERIFY(opened.ok());
        // The writer writes the decoded text back out, so the reopened grid has to equal the first
        // read cell for cell.
        QVERIFY(LabelFileWriter::write(path, opened.grid).ok());
        const LabelFileReader::Result reopened = LabelFileReader::readFile(path);
        QVERIFY(reopened.ok());
        QCOMPARE(reopened.grid.Cell(0, 0), QStringLiteral("Caf\u00e9"));
        QCOMPARE(reopened.grid.Cell(0, 1), QStringLiteral("\u00dc-Bass"));
        QCOMPARE(reopened.grid.Cell(project, PatchbayBlock::ClientName), QStringLiteral("Studio \u00ff A"));
        QVERIFY(reopened.grid == opened.grid);
    }

    // Rows past a current-format file's last line stay as a bare grid has
    // them.
    void rowsPastTheFileStayEmpty()
    {
        const LabelFileReader::Result result = LabelFileReader::read(numberedFile(100));
        QVERIFY(result.ok());
        // Only lines that were read overwrite the grid; rows 100 to 959 must match a bare
        // ValueGrid's rows.
        QCOMPARE(result.grid.row(100), ValueGrid().row(100));
        QCOMPARE(result.grid.row(959), ValueGrid().row(959));
    }

    void oldCaptionRowStaysInAnOlderFile()
    {
        const LabelFileReader::Result result = LabelFileReader::read(numberedFile(49));
        QVERIFY(result.ok());
        // Row 8 takes line 13; row 58 and on are not touched.
        QCOMPARE(result.grid.Cell(8, 0), QStringLiteral("r12c0"));
        // Older lines reach no further than row 44, so row 58 keeps whatever a bare ValueGrid
        // holds there.
        QCOMPARE(result.grid.row(58), ValueGrid().row(58));
    }

    void unreadableFile()
    {
        QTemporaryDir dir;
        const LabelFileReader::Result missing = LabelFileReader::readFile(dir.filePath(QStringLiteral("gone.lbl")));
        QCOMPARE(missing.status, Status::Unreadable);
        // A folder only has to fail; the test allows any status other than Ok.
        const LabelFileReader::Result folder = LabelFileReader::readFile(dir.path());
        QVERIFY(folder.status != Status::Ok);
        // A pipe would hold the open up, a device would never end.
        const QString pipe = dir.filePath(QStringLiteral("pipe.lbl"));
        // mkfifo returns 0 once the pipe exists. Nothing ever writes to it, so the reader has to
        // report Unreadable rather than wait.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(LabelFileReader::readFile(pipe).status, Status::Unreadable);
        QCOMPARE(LabelFileReader::readFile(QStringLiteral("/dev/zero")).status, Status::Unreadable);
    }

    // A file past the size limit is refused before it is read.
    void oversizedFileIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("huge.lbl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize sets the length to one byte past MaxFileSize. lineCount 0, against the 1 of an
        // empty file, shows that no line was counted.
        QVERIFY(file.resize(LabelFileReader::MaxFileSize + 1));
        file.close();
        const LabelFileReader::Result result = LabelFileReader::readFile(path);
        QCOMPARE(result.status, Status::Corrupt);
        QCOMPARE(result.lineCount, 0);
    }

    // A grid saved by the writer reads back identical (column 49 is written
    // empty and not read) and writes back byte-identical.
    void roundTripWithTheWriter()
    {
        ValueGrid grid;
        grid.setCell(0, 0, QStringLiteral("Kick"));
        grid.setCell(4, 0, QStringLiteral("2"));
        grid.setCell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName, QStringLiteral("Big Room, A"));
        // Each LF, trailing ones included, is written as U+2028.
        grid.setCell(PatchbayBlock::ProjectRow, PatchbayBlock::Notes, QStringLiteral("one\ntwo\n"));
        grid.setCell(PatchbayBlock::ProjectRow, PatchbayBlock::Version, QStringLiteral("3.5"));
        grid.setCell(109, PatchbayBlock::Notes, QStringLiteral("bay 3\u2028line"));
        grid.setCell(959, 48, QStringLiteral("\u00e9\U0001F3B5"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("studio.lbl"));
        QVERIFY(LabelFileWriter::write(path, grid).ok());
        const LabelFileReader::Result result = LabelFileReader::readFile(path);
        QVERIFY(result.ok());
        QCOMPARE(result.lineCount, 960);
        QCOMPARE(result.grid.Cell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName),
                 QStringLiteral("Big Room\u201A A"));
        QCOMPARE(result.grid.Cell(PatchbayBlock::ProjectRow, PatchbayBlock::Notes),
                 QStringLiteral("one\u2028two\u2028"));
        QCOMPARE(result.grid.Cell(109, PatchbayBlock::Notes), QStringLiteral("bay 3\u2028line"));
        QCOMPARE(result.grid.Cell(959, 48), QStringLiteral("\u00e9\U0001F3B5"));
        QVERIFY(LabelFileReader::isCurrentVersion(result.grid));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // bytes() of the grid that was read equals the file, so reading and writing again changes
        // no byte.
        QCOMPARE(LabelFileWriter::bytes(result.grid), file.readAll());
    }

    void version_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("current");
        QTest::newRow("3.5") << "3.5" << true;
        QTest::newRow("3.0") << "3.0" << false;
        QTest::newRow("empty") << "" << false;
        // The check compares text, so 3.50 does not count as 3.5.
        QTest::newRow("3.50") << "3.50" << false;
    }

    void version()
    {
        QFETCH(QString, cell);
        QFETCH(bool, current);
        ValueGrid grid;
        // In these rows, setting cell (9, 9) alone decides the result; the rest of the grid is
        // bare.
        grid.setCell(9, 9, cell);
        QCOMPARE(LabelFileReader::isCurrentVersion(grid), current);
    }

    // "1" becomes "2" in merge rows 4 to 7 of every block and in rows 954 to
    // 957; every other value and every other row stays.
    void upgradeMergeSpans()
    {
        ValueGrid grid;
        // (row + column) % 11 spreads the 11 values over every cell, so merge rows meet "1" next
        // to look-alikes such as "11" and " 1", which must stay as they are.
        const QStringList values = {"1", "2", "3", "11", "", "0", "-3", "abc", "99", "2147483648", " 1"};
        for (int row = 0; row < ValueGrid::RowCount; ++row)
            for (int column = 0; column < ValueGrid::ColumnTotal; ++column)
                grid.setCell(row, column, values.at((row + column) % values.size()));
        ValueGrid upgraded = grid;
        LabelFileReader::upgradeMergeSpans(upgraded);

        for (int row = 0; row < ValueGrid::RowCount; ++row) {
            // Rows 4 to 7 of each 50-row block, e.g. 104 to 107 or 954 to 957.
            const bool mergeRow = row % 50 >= 4 && row % 50 <= 7;
            for (int column = 0; column < ValueGrid::ColumnTotal; ++column) {
                const QString before = grid.Cell(row, column);
                const QString expected = mergeRow && before == QLatin1String("1") ? QStringLiteral("2") : before;
                // QFAIL names the first wrong cell by row and column.
                if (upgraded.Cell(row, column) != expected)
                    QFAIL(qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
            }
        }
        ValueGrid last;
        // Column 49 of row 957 is the far corner of the last merge rows; row 958 (958 % 50 = 8)
        // lies just past them and keeps its "1".
        last.setCell(957, 49, QStringLiteral("1"));
        last.setCell(958, 0, QStringLiteral("1"));
        LabelFileReader::upgradeMergeSpans(last);
        QCOMPARE(last.Cell(957, 49), QStringLiteral("2"));
        QCOMPARE(last.Cell(958, 0), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestLabelFileReader)
#include "tst_LabelFileReader.moc"
