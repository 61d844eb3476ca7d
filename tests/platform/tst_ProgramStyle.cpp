#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTest>

// The program's style draws the menu bar's overflow arrows itself, so that
// showing a menu bar loads no image-format plug-in.
class TestProgramStyle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(new ProgramStyle); }

    void menuBarLoadsNoImagePlugin()
    {
        QMenuBar bar;
        bar.addMenu(QStringLiteral("File"));
        bar.resize(40, 24);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image-format plug-in was loaded");
    }

    void overflowArrowsAreDrawnForBothDirections_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    }

    void overflowArrowsAreDrawnForBothDirections()
    {
        QFETCH(int, which);
        const QIcon icon = QApplication::style()->standardIcon(QStyle::StandardPixmap(which));
        const QImage picture = icon.pixmap(16, 16).toImage();
        QVERIFY(!picture.isNull());
        // Something is drawn, and the picture is not filled whole.
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        QVERIFY(drawn > 0);
        QVERIFY(drawn < picture.width() * picture.height());
    }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_ProgramStyle.moc"
