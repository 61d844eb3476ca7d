#include "CrashMessage.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The started program, in a process of its own, meets an exception nobody
// handles: it leaves its report in the data folder, shows its message once
// and ends with exit code 0.
class TestCrashReportProcess : public QObject {
    Q_OBJECT
private slots:
    void crashEndsTheRunWithItsReport_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("frame"); // a function the stack must name
        QTest::newRow("event handler") << "handler" << "PictureButton::mouseReleaseEvent";
        QTest::newRow("start-up") << "start-up" << "Startup::run";
    }
    void crashEndsTheRunWithItsReport()
    {
        QFETCH(QString, where);
        QFETCH(QString, frame);

        QTemporaryDir root;
        const QString folder = QDir(root.path()).filePath(QStringLiteral("Ombix"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("OMBIX_CRASH_IN"), where);
        environment.insert(QStringLiteral("OMBIX_DATA_FOLDER"), folder);
        // Nothing of the run lands in the real home, nor its socket among
        // the user's own.
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QLatin1String(name), root.path());

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(CRASHING_OMBIX), {});
        QVERIFY2(program.waitForFinished(120000), "the program did not end");
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, errors.constData());
        QCOMPARE(program.exitCode(), 0);

        const QString report = QString::fromUtf8(TestFiles::contents(QDir(folder).filePath(QStringLiteral("Error File"))));
        const QStringList lines = report.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() > 2, qPrintable(report));
        QCOMPARE(lines.at(0), QStringLiteral("NilObjectException"));
        QCOMPARE(lines.at(1), QString());
        QVERIFY2(!report.endsWith(QLatin1Char('\n')), qPrintable(report));
        QVERIFY2(report.contains(frame), qPrintable(report));

        // One message: the caution box with OK alone and no title.
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
                 QStringLiteral("box icon=1 buttons=0 title=[]\n") + expectedCrashMessage(folder, true) + "\n");
    }
};

QTEST_GUILESS_MAIN(TestCrashReportProcess)

#include "tst_CrashReportProcess.moc"
