/*
 * Tests LabelFileWriter through LabelDocument::writeFile. A fresh project is checked byte for
 * byte. Single cells are written and read back with readRows, to see that each line keeps 50
 * fields and each cell its place. Other slots check that a write stopped by a file size limit or
 * by an unusable folder fails and leaves the folder as it was. They also check that Config.dat and
 * user.bay are refused in any letter case, and that refusing one leaves an existing file
 * untouched.
 */
#include "core/FileSizeLimit.h"
#include "support/TestFiles.h"

#include "core/FileWriter.h"
#include "project/LabelDocument.h"
#include "project/LabelFileWriter.h"
#include "project/PatchbayBlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestFiles::contents;

// A reader just strict enough to check what the writer wrote: LF-ended lines
// of "," separated fields, every field kept as it stands.
QList<QStringList> readRows(const QString &path)
{
    QString text = QString::fromUtf8(contents(path));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QList<QStringList> rows;
    // A comma left inside a field would split it and change the count of 50 that
    // cellsSurviveTheFile checks.
    for (const QString &line : text.split(QLatin1Char('\n')))
        rows.append(line.split(QLatin1Char(',')));
    return rows;
}

// The project as the editor's start-up leaves it: patchbay 1 shown with the
// first built-in spacing type and the default font; Save then stamps the
// version.
LabelDocument freshProject()
{
    LabelDocument document;
    const QStringList settings = {"7", "7", "48", "10", "Arial", "10"};
    for (int column = 0; column < settings.size(); ++column)
        document.setCell(PatchbayBlock::ProjectRow, column, settings.at(column));
    // stampFormatVersion puts 3.5 in cell (9, 9), which the first test checks before writing.
    document.stampFormatVersion();
    return document;
}

const QChar LineEndStandIn(FileWriter::LineEndStandIn);
const QChar CommaStandIn(FileWriter::CommaStandIn);

} // namespace

class TestLabelFileWriter : public QObject {
    Q_OBJECT
private slots:
    void freshProjectIsWrittenExactly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("studio.lbl"));
        const LabelDocument document = freshProject();
        QCOMPARE(document.Cell(9, 9), QStringLiteral("3.5"));
        QVERIFY(document.writeFile(path).ok());

        const QByteArray bytes = contents(path);
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.contains('\r'));
        QVERIFY(bytes.endsWith('\n'));
        // chopped(1) removes the final LF, so the split yields exactly the written lines.
        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        QCOMPARE(lines.size(), 960);

        const QByteArray captions = "Height,Width,Points,Group Spacing,Font,Point,Name,PB#,Notes,"
                                    "Version,AlignTop,AllignBot,,CPY:,R0/1,Rows,Col,Strt,Grid";
        // 49 commas make a line of 50 empty fields.
        const QByteArray empty(49, ',');
        for (int i = 0; i < lines.size(); ++i) {
            const int lineNumber = i + 1;
            if (lineNumber == 9)
                QCOMPARE(lines.at(i), captions + QByteArray(31, ','));
            else if (lineNumber == 10)
                QCOMPARE(lines.at(i), QByteArray("7,7,48,10,Arial,10,,,,3.5") + QByteArray(40, ','));
            else if (lines.at(i) != empty)
                QFAIL(qPrintable(QStringLiteral("line %1 is not empty: %2")
                                     .arg(lineNumber).arg(QString::fromUtf8(lines.at(i)))));
        }

        // Saving again gives the same bytes.
        QVERIFY(document.writeFile(path).ok());
        QCOMPARE(contents(path), bytes);
    }

    void cellsSurviveTheFile_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");

        const QString notesWithStandIn = QStringLiteral("Line one") + LineEndStandIn + QStringLiteral("two");
        QTest::newRow("label text") << 0 << 0 << "Kick" << "Kick";
        QTest::newRow("text in the last data column") << 53 << 48 << "Vox 2" << "Vox 2";
        QTest::newRow("merge span") << 104 << 3 << "2" << "2";
        QTest::newRow("drawn line flag") << 310 << 12 << "1" << "1";
        QTest::newRow("bold flag") << 914 << 47 << "0" << "0";
        QTest::newRow("colour code") << 22 << 5 << "6" << "6";
        QTest::newRow("row past the patchbays") << 957 << 1 << "kept" << "kept";
        QTest::newRow("non-Latin text") << 1 << 1 << "Überhöhung 低音" << "Überhöhung 低音";
        QTest::newRow("character outside the basic plane") << 3 << 48 << "Synth \U0001F39B" << "Synth \U0001F39B";
        QTest::newRow("blanks kept") << 2 << 2 << " Pad " << " Pad ";
        QTest::newRow("notes as committed") << 59 << 8 << notesWithStandIn << notesWithStandIn;
        QTest::newRow("raw LF") << 9 << 8 << "a\nb" << QStringLiteral("a") + LineEndStandIn + "b";
        QTest::newRow("raw CR LF") << 9 << 8 << "a\r\nb" << QStringLiteral("a") + LineEndStandIn + "b";
        QTest::newRow("raw CR") << 9 << 6 << "a\rb" << QStringLiteral("a") + LineEndStandIn + "b";
        // Column 49 is written empty even when the cell holds text.
        QTest::newRow("last column written empty") << 120 << 49 << "lost" << "";
        QTest::newRow("stray comma") << 9 << 6 << "Smith, Jones" << QStringLiteral("Smith") + CommaStandIn + " Jones";
    }

    void cellsSurviveTheFile()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, readBack);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("round.lbl"));
        LabelDocument document = freshProject();
        document.setCell(row, column, text);
        QVERIFY(document.writeFile(path).ok());

        // Every line keeps its 50 fields, and every cell its place.
        const QList<QStringList> rows = readRows(path);
        QCOMPARE(rows.size(), 960);
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(rows.at(r).size(), 50);
            for (int c = 0; c < 50; ++c) {
                // Every other cell must match the document as it stands, fresh project settings
                // included.
                const QString expected = (r == row && c == column) ? readBack : document.Cell(r, c);
                if (rows.at(r).at(c) != expected)
                    QFAIL(qPrintable(QStringLiteral("cell (%1, %2) reads \"%3\", expected \"%4\"")
                                         .arg(r).arg(c).arg(rows.at(r).at(c), expected)));
            }
        }
    }

    void failedWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("studio.lbl"));
        LabelDocument document = freshProject();
        QVERIFY(document.writeFile(path).ok());
        const QByteArray old = contents(path);

        document.setCell(0, 0, QStringLiteral("Changed"));
        // Starts as a success, so the QVERIFY below proves that the limited write itself failed.
        FileResult result = FileResult::success(path);
        {
            // The limit holds only inside this block. 960 lines of at least 49 commas each come to
            // more than 4096 bytes, so the write cannot finish, and the limit is lifted before the
            // file is read back.
            const FileSizeLimit limit(4096);
            if (!limit.active())
                QSKIP("the file size limit cannot be set here");
            result = document.writeFile(path);
        }
        QVERIFY(!result.ok());
        QCOMPARE(contents(path), old);
        // Hidden entries are listed too, so a leftover temporary file next to studio.lbl would
        // show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"studio.lbl"});
    }

    void unwritableFolderFails()
    {
        QTemporaryDir dir;
        // A plain file stands where a folder would have to be, so blocker/sub cannot be created.
        const QString blocker = dir.filePath(QStringLiteral("file"));
        QVERIFY(FileWriter::writeText(blocker, QStringLiteral("x")).ok());
        const FileResult result = freshProject().writeFile(blocker + QStringLiteral("/sub/studio.lbl"));
        QVERIFY(!result.ok());
        QVERIFY(!result.errorText().isEmpty());
    }

    void reservedNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reserved");

        // Matching ignores letter case but covers the whole file name, so longer or merely similar
        // names are ordinary targets.
        QTest::newRow("recent list") << "Config.dat" << true;
        QTest::newRow("recent list in capitals") << "CONFIG.DAT" << true;
        QTest::newRow("recent list in small letters") << "config.dat" << true;
        QTest::newRow("user types") << "user.bay" << true;
        QTest::newRow("user types mixed case") << "User.Bay" << true;
        QTest::newRow("longer name") << "Config.dat.lbl" << false;
        QTest::newRow("name ending alike") << "myuser.bay" << false;
        QTest::newRow("label file") << "studio.lbl" << false;
    }

    void reservedNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, reserved);

        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QCOMPARE(LabelFileWriter::isReservedFileName(path), reserved);
        const FileResult result = freshProject().writeFile(path);
        // A refused name fails and creates no file, while an allowed one is written.
        QCOMPARE(result.ok(), !reserved);
        QCOMPARE(QFile::exists(path), !reserved);
    }

    void reservedNameKeepsTheFileThere()
    {
        // A "Config.dat" chosen as a save target keeps the recent list in it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Config.dat"));
        QVERIFY(FileWriter::writeText(path, QStringLiteral("/home/a.lbl\n")).ok());
        // The refused save leaves the existing file's bytes exactly as they were.
        QVERIFY(!freshProject().writeFile(path).ok());
        QCOMPARE(contents(path), QByteArray("/home/a.lbl\n"));
    }
};

QTEST_GUILESS_MAIN(TestLabelFileWriter)
#include "tst_LabelFileWriter.moc"
