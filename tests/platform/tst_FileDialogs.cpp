#include "support/FileDialogScript.h"
#include "platform/FileDialogs.h"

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

        QCOMPARE(FileDialogs::openFile(QStringLiteral("Label File (*.lbl)")), QStringLiteral("/tmp/a.lbl"));
        QCOMPARE(FileDialogs::savePath(QStringLiteral("Label File (*.lbl)"), QStringLiteral("Untitled")), QString());
        QCOMPARE(FileDialogs::openFile(QStringLiteral("Bay File (*.bay)")), QStringLiteral("/tmp/b.lbl"));
        QCOMPARE(FileDialogs::openFile(QStringLiteral("Bay File (*.bay)")), QString()); // queue empty: cancelled

        using Kind = FileDialogs::Kind;
        const QString folder = FileDialogs::startFolder();
        const QList<FileDialogs::Request> expected{
            {Kind::Open, QStringLiteral("Label File (*.lbl)"), {}, folder},
            {Kind::Save, QStringLiteral("Label File (*.lbl)"), QStringLiteral("Untitled"), folder},
            {Kind::Open, QStringLiteral("Bay File (*.bay)"), {}, folder},
            {Kind::Open, QStringLiteral("Bay File (*.bay)"), {}, folder},
        };
        QCOMPARE(script.requests(), expected);
    }

    // A choice alone moves no dialog: the folder is remembered only once the
    // caller has opened or saved the file.
    void dialogsOpenWhereAFileWasLastOpenedOrSaved()
    {
        FileDialogScript script;
        const QString before = FileDialogs::startFolder();
        script.queuePath(QStringLiteral("/proc/kmsg.lbl"));
        QCOMPARE(FileDialogs::savePath(QStringLiteral("Label File (*.lbl)")), QStringLiteral("/proc/kmsg.lbl"));
        QCOMPARE(FileDialogs::startFolder(), before);

        FileDialogs::rememberFolderOf(QStringLiteral("/tmp/studio/a.lbl"));
        QCOMPARE(FileDialogs::startFolder(), QStringLiteral("/tmp/studio"));
        FileDialogs::openFile(QStringLiteral("Label File (*.lbl)"));
        QCOMPARE(script.requests().constLast().folder, QStringLiteral("/tmp/studio"));
    }

    void withoutDisplayNoDialogOpens()
    {
        QTest::ignoreMessage(QtWarningMsg, "File dialog not shown without a display; taken as cancelled");
        QCOMPARE(FileDialogs::openFile(QStringLiteral("Label File (*.lbl)")), QString());
    }

    void defaultSuffix_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("label") << "Label File (*.lbl)" << "lbl";
        QTest::newRow("two patterns") << "Bay File (*.bay *.txt)" << "bay";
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
