#include "app/MainEditingWindow.h"
#include "core/Version.h"

#include <QTest>

class TestMainEditingWindow : public QObject {
    Q_OBJECT
private slots:
    // The version shown comes from the build; the label file keeps its own
    // format marker, which a new program version does not change by itself.
    void titleShowsTheProgramVersion()
    {
        QCOMPARE(QLatin1String(ProgramVersion), QLatin1String("3.5"));
        QCOMPARE(QLatin1String(LabelFileFormatVersion), QLatin1String("3.5"));
        MainEditingWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Ombix Version 3.5"));
    }
};

QTEST_MAIN(TestMainEditingWindow)
#include "tst_MainEditingWindow.moc"
