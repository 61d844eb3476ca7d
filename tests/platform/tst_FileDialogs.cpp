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
        const QList<FileDialogs::Request> expected{
            {Kind::Open, QStringLiteral("Label File (*.lbl)"), {}},
            {Kind::Save, QStringLiteral("Label File (*.lbl)"), QStringLiteral("Untitled")},
            {Kind::Open, QStringLiteral("Bay File (*.bay)"), {}},
            {Kind::Open, QStringLiteral("Bay File (*.bay)"), {}},
        };
        QCOMPARE(script.requests(), expected);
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
