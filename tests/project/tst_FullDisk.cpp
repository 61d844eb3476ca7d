#include "support/ScopedDataFolder.h"
#include "support/ScratchFileSystem.h"
#include "support/TestFiles.h"

#include "core/DataFolder.h"
#include "core/ProgramSettings.h"
#include "project/LabelFileWriter.h"
#include "project/RecentFiles.h"
#include "project/UserBayList.h"
#include "project/ValueGrid.h"

#include <QDirIterator>
#include <QMap>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <optional>
#include <system_error>

namespace {

using TestFiles::contents;
using TestFiles::writeFile;

// Every file and folder below the folder, a file with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        found.insert(QDir(folder).relativeFilePath(entry.filePath()),
                     entry.isDir() ? QByteArray("<folder>") : contents(entry.filePath()));
    }
    return found;
}

// The write the road makes, the program's own way.
FileResult writeBy(const QString &road, const QString &labelFile)
{
    if (road == QLatin1String("Config.dat")) {
        RecentFiles recent;
        return recent.enter(QStringLiteral("/home/studio/c.lbl"));
    }
    if (road == QLatin1String("user.bay")) {
        UserBayList types;
        if (!types.load())
            return FileResult::failure(DataFolder::path(), QStringLiteral("user.bay was not read"));
        types.appendRow({"Added", "1.75", "19", "48", ""});
        return types.save();
    }
    if (road == QLatin1String("label file")) {
        ValueGrid grid;
        grid.setCell(0, 0, QStringLiteral("Changed"));
        return LabelFileWriter::write(labelFile, grid);
    }
    return ProgramSettings::seeded(QStringLiteral("Added"), QStringLiteral("seed")).written;
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    // A full disk fails a write of the program however small, and leaves
    // every file as it was: none emptied or cut short, no temporary file
    // left beside it. On "thin ext4" the disk refuses the bytes only when
    // they are synced. The settings are laid out in a scratch copy in the
    // temporary folder, which may lie on the full disk too: two pages left
    // hold that copy and QSettings' lock file, but not the copy QSettings
    // writes in its place. A failed write says why, as the system put it.
    void aFullDiskKeepsEveryFileAsItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("scratchOnTheDisk");
        QTest::addColumn<qint64>("room");
        for (const char *kind : {"tmpfs", "ext4", "thin ext4"}) {
            for (const char *road : {"Config.dat", "user.bay", "Settings.ini", "label file"})
                QTest::addRow("%s: %s", kind, road) << QString::fromLatin1(kind) << QString::fromLatin1(road) << false
                                                    << qint64(0);
        }
        QTest::newRow("tmpfs: Settings.ini laid out on the full disk") << "tmpfs" << "Settings.ini" << true << qint64(0);
        QTest::newRow("tmpfs: Settings.ini laid out in the two pages left")
            << "tmpfs" << "Settings.ini" << true << qint64(8192);
    }
    void aFullDiskKeepsEveryFileAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(QString, road);
        QFETCH(bool, scratchOnTheDisk);
        QFETCH(qint64, room);
        ScratchFileSystem disk(kind, 8);
        if (disk.root().isEmpty())
            QSKIP(qPrintable(disk.why()));
        const ScopedDataFolder data(disk.root() + QStringLiteral("/Ombix"));
        QVERIFY(DataFolder::ensure().ok());
        const QString labels = disk.root() + QStringLiteral("/Labels");
        const QString scratch = disk.root() + QStringLiteral("/Temporary");
        QVERIFY(QDir().mkpath(labels) && QDir().mkpath(scratch));
        writeFile(DataFolder::filePath(QStringLiteral("Config.dat")), "/home/studio/a.lbl\n/home/studio/b.lbl\n");
        writeFile(DataFolder::filePath(QStringLiteral("user.bay")), "Rack,1.75,19,48,\n");
        writeFile(DataFolder::filePath(QStringLiteral("userbackup.bay")), "Rack,1.75,19,48,\n");
        writeFile(DataFolder::filePath(QStringLiteral("Settings.ini")), "[General]\nKept=1\n");
        const QString labelFile = labels + QStringLiteral("/Project.lbl");
        writeFile(labelFile, LabelFileWriter::bytes(ValueGrid()));
        const QMap<QString, QByteArray> dataBefore = snapshot(data.path());
        const QMap<QString, QByteArray> labelsBefore = snapshot(labels);
        QVERIFY(disk.fillUp(room));

        const std::optional<QByteArray> temporary =
            qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
        const auto restore = qScopeGuard([&] { temporary ? qputenv("TMPDIR", *temporary) : qunsetenv("TMPDIR"); });
        if (scratchOnTheDisk)
            qputenv("TMPDIR", QFile::encodeName(scratch));
        const FileResult written = writeBy(road, labelFile);

        QVERIFY2(!written.ok(), "the write was reported done");
        // The system's reason, but where QSettings wrote the scratch copy
        // that came out short in the room left.
        QVERIFY(!written.reason().isEmpty());
        if (room == 0)
            QVERIFY2(written.reason().endsWith(QString::fromLocal8Bit(std::generic_category().message(ENOSPC))),
                     qPrintable(written.reason()));
        QCOMPARE(snapshot(data.path()), dataBefore);
        QCOMPARE(snapshot(labels), labelsBefore);
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_FullDisk.moc"
