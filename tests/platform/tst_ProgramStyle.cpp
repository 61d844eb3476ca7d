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
        QTest::addColumn<int>("size");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16;
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << 16;
        QTest::newRow("horizontal, high resolution") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 32;
    }

    // Drawn at the size asked, inside it, and greyed when disabled.
    void overflowArrowsAreDrawnForBothDirections()
    {
        QFETCH(int, which);
        QFETCH(int, size);
        const QIcon icon = QApplication::style()->standardIcon(QStyle::StandardPixmap(which));
        const QImage picture = icon.pixmap(size, size).toImage();
        QCOMPARE(picture.size(), QSize(size, size));
        // Something is drawn, and the picture is not filled whole.
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        QVERIFY(drawn > 0);
        QVERIFY(drawn < picture.width() * picture.height() / 2);
        QVERIFY(icon.pixmap(size, size, QIcon::Disabled).toImage() != picture);
    }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_ProgramStyle.moc"
