/*
 * Tests FileDialogs through a FileDialogScript, which answers dialog calls from a queue of paths
 * and cancels and records every request it is given. The slots check that answers come back in
 * queue order and that the start folder moves only through rememberFolderOf. They also check that
 * a prepared QFileDialog lists a folder without opening any file in it, that no dialog opens
 * without a display, and how a default suffix is taken from a filter.
 */
#include "MisleadingFiles.h"
#include "OpenedFiles.h"
#include "support/FileDialogScript.h"
#include "platform/FileDialogs.h"
#include "platform/FileNameIconProvider.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void queuedPathsAndCancelsComeBackInOrder()
    {
        FileDialogScript script;
        script.queuePath(QStringLiteral("/tmp/a.lbl"));
        script.queueCancel();
        script.queuePath(QStringLiteral("/tmp/b.lbl"));

        // Answers are taken in queue order whatever filter is asked for, so the third call, a Bay
        // request, gets the queued label path.
        QCOMPARE(FileDialogs::openFile(QStringLiteral("Label File (*.lbl)")), QStringLiteral("/tmp/a.lbl"));
        QCOMPARE(FileDialogs::savePath(QStringLiteral("Label File (*.lbl)"), QStringLiteral("Untitled")), QString());
        QCOMPARE(FileDialogs::openFile(QStringLiteral("Bay File (*.bay)")), QStringLiteral("/tmp/b.lbl"));
        QCOMPARE(FileDialogs::openFile(QStringLiteral("Bay File (*.bay)")), QString()); // queue empty: cancelled

        using Kind = FileDialogs::Kind;
        // Every request is recorded with the start folder, which none of these calls moves.
        const QString folder = FileDialogs::startFolder();
        const QList<FileDialogs::Request> expected{
            {Kind::Open, QStringLiteral("Label File (*.lbl)"), {}, folder},
            {Kind::Save, QStringLiteral("Label File (*.lbl)"), QStringLiteral("Untitled"), folder},
            {Kind::Open, QStringLiteral("Bay File (*.bay)"), {}, folder},
            {Kind::Open, QStringLiteral("Bay File (*.bay)"), {}, folder},
        };
        // A request is recorded even when the queue had no answer left for it.
        QCOMPARE(script.requests(), expected);
    }

    // A choice alone moves no dialog: the folder is remembered only once the
    // caller has opened or saved the file.
    void dialogsOpenWhereAFileWasLastOpenedOrSaved()
    {
        FileDialogScript script;
        const QString before = FileDialogs::startFolder();
        // savePath only returns what the script answered; the path is never opened, and the start
        // folder is the same afterwards.
        script.queuePath(QStringLiteral("/proc/kmsg.lbl"));
        QCOMPARE(FileDialogs::savePath(QStringLiteral("Label File (*.lbl)")), QStringLiteral("/proc/kmsg.lbl"));
        QCOMPARE(FileDialogs::startFolder(), before);

        // rememberFolderOf keeps the folder part of the file path.
        FileDialogs::rememberFolderOf(QStringLiteral("/tmp/studio/a.lbl"));
        QCOMPARE(FileDialogs::startFolder(), QStringLiteral("/tmp/studio"));
        FileDialogs::openFile(QStringLiteral("Label File (*.lbl)"));
        // The next request starts in the remembered folder.
        QCOMPARE(script.requests().constLast().folder, QStringLiteral("/tmp/studio"));
    }

    // Every dialog tells the files it lists by their names and opens none
    // of them: a file whose read never returns (/proc/kmsg) cannot hang it.
    void dialogsOpenNoFileTheyList_data()
    {
        QTest::addColumn<FileDialogs::Kind>("kind");
        QTest::newRow("open") << FileDialogs::Kind::Open;
        QTest::newRow("save") << FileDialogs::Kind::Save;
    }
    void dialogsOpenNoFileTheyList()
    {
        QFETCH(FileDialogs::Kind, kind);
        QTemporaryDir dir;
        QVERIFY(writeMisleadingFiles(dir.path()));
        // OpenedFiles watches the folder and lists the names of files opened in it; the test stops
        // if watching could not start.
        OpenedFiles opened(dir.path());
        QVERIFY(opened.watching());

        QFileDialog dialog;
        const QString filter = QStringLiteral("Label File (*.lbl)");
        FileDialogs::prepare(dialog, {kind, filter, QStringLiteral("labels"), dir.path()});
        // prepare installs the name-based icon provider on the dialog.
        QVERIFY(dynamic_cast<FileNameIconProvider *>(dialog.iconProvider()));
        auto *listing = dialog.findChild<QFileSystemModel *>();
        QVERIFY(listing);
        QSignalSpy loaded(listing, &QFileSystemModel::directoryLoaded);
        // QTRY_VERIFY polls until the model reports the folder loaded, since QFileSystemModel
        // loads directories in the background.
        QTRY_VERIFY(loaded.contains(QVariantList{dir.path()}));
        const QModelIndex notes = listing->index(dir.filePath(QStringLiteral("notes.lbl")));
        const QMimeType unknown = QMimeDatabase().mimeTypeForName(QStringLiteral("application/octet-stream"));
        // The type comes from the name alone: .lbl is not a known extension, so the listing shows
        // the generic binary type.
        QCOMPARE(listing->type(notes), unknown.comment());
        // Listing the folder opened none of its files.
        QCOMPARE(opened.names(), QStringList());
    }

    void withoutDisplayNoDialogOpens()
    {
        // ignoreMessage lets the expected warning pass and fails the test if it is not printed.
        QTest::ignoreMessage(QtWarningMsg, "File dialog not shown without a display; taken as cancelled");
        QCOMPARE(FileDialogs::openFile(QStringLiteral("Label File (*.lbl)")), QString());
    }

    void defaultSuffix_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("label") << "Label File (*.lbl)" << "lbl";
        // Only the first pattern gives the suffix.
        QTest::newRow("two patterns") << "Bay File (*.bay *.txt)" << "bay";
        // A pattern with no extension, and an empty filter, give no suffix.
        QTest::newRow("no pattern") << "All Files (*)" << "";
        QTest::newRow("empty") << "" << "";
    }
    void defaultSuffix()
    {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        QCOMPARE(FileDialogs::defaultSuffix(filter), suffix);
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_FileDialogs.moc"
