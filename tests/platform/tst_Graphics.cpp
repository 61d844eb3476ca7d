/*
 * Tests Graphics, a drawing context over a QPainter whose coordinates start at the corner of its
 * own rectangle. Each slot paints into a white 100 by 100 image and checks which pixels changed.
 * Clip makes sub-contexts whose origin is their own corner and whose area is cut to the parent's,
 * so nothing drawn leaves it. Other slots check that one-pixel lines match Qt's zero-width lines
 * through pixel centres, that colours blend, that pictures, ovals and text stay within their
 * rectangles, that text wraps, and that fonts are built once per size and weight and then shared.
 */
#include "platform/Graphics.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class TestGraphics : public QObject {
    Q_OBJECT
private:
    // Every test starts from an all-white ARGB image so that painted() can find the changed
    // pixels.
    static QImage blank()
    {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        return image;
    }
    // The bounding box of the pixels that are not white.
    static QRect painted(const QImage &image)
    {
        // An empty QRect united with a pixel's rectangle becomes that pixel, so the box grows from
        // nothing; an untouched image gives an empty box.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private slots:
    void clippedSubContextLandsInItsRectangle()
    {
        QImage image = blank();
        {
            // The painter lives in its own scope so it has finished drawing before the image is
            // read.
            QPainter p(&image);
            Graphics g(&p, QRect(10, 10, 50, 50));
            // A sub-context at 5,5 in a parent at 10,10 starts at 15,15 in the image.
            std::unique_ptr<Graphics> sub = g.Clip(5, 5, 20, 20);
            QCOMPARE(sub->Width(), 20);
            QCOMPARE(sub->Height(), 20);
            sub->setForeColor(Qt::red);
            // A fill far larger than the clip still paints only the 20 by 20 square.
            sub->FillRect(-50, -50, 200, 200);
        }
        QCOMPARE(painted(image), QRect(15, 15, 20, 20));
        QCOMPARE(image.pixel(15, 15), qRgb(255, 0, 0));
    }

    void subContextNeverLeavesItsParent()
    {
        QImage image = blank();
        {
            QPainter p(&image);
            Graphics g(&p, QRect(10, 10, 50, 50));
            // The request reaches across from 40 to 70 and down from -20 to 20 in a parent 50 wide
            // and tall. Only 40 to 50 across and 0 to 20 down is left, which is 50,10 size 10 by
            // 20 in the image.
            std::unique_ptr<Graphics> sub = g.Clip(40, -20, 30, 40);
            sub->setForeColor(Qt::blue);
            sub->FillRect(0, 0, 30, 40);
            // A child asking for more than its parent still gets no more than the parent's clip.
            std::unique_ptr<Graphics> inner = sub->Clip(-100, -100, 500, 500);
            inner->FillRect(0, 0, 500, 500);
        }
        QCOMPARE(painted(image), QRect(50, 10, 10, 20));
    }

    void linesAndFramesHitTheirPixels()
    {
        QImage image = blank();
        {
            QPainter p(&image);
            Graphics g(&p, QRect(10, 10, 50, 50));
            g.setForeColor(Qt::black);
            // DrawLine covers both end points, so 0 to 9 paints ten pixels.
            g.DrawLine(5, 0, 5, 9);
        }
        QCOMPARE(painted(image), QRect(15, 10, 1, 10));

        image = blank();
        {
            QPainter p(&image);
            Graphics g(&p, QRect(10, 10, 50, 50));
            g.setForeColor(Qt::black);
            // With a 2 by 2 pen, DrawRect paints a frame two pixels thick inside the 10 by 8
            // rectangle: 11,11 is frame and 12,12 is inside it.
            g.setPenWidth(2);
            g.setPenHeight(2);
            g.DrawRect(0, 0, 10, 8);
        }
        QCOMPARE(painted(image), QRect(10, 10, 10, 8));
        QCOMPARE(image.pixel(11, 11), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(12, 12), qRgb(255, 255, 255));
    }

    // A line of pen 1 covers the pixels a one-pixel line always covered on
    // the screen: those of a zero-width line through the pixel centres.
    void onePixelLinesKeepTheirPixels_data()
    {
        QTest::addColumn<QLineF>("line");
        QTest::newRow("horizontal") << QLineF(3, 7, 40, 7);
        QTest::newRow("vertical") << QLineF(12, 2, 12, 60);
        QTest::newRow("diagonal") << QLineF(2, 3, 50, 51);
        QTest::newRow("shallow") << QLineF(5, 40, 80, 29);
        QTest::newRow("steep") << QLineF(70, 5, 61, 90);
        QTest::newRow("a point") << QLineF(20, 20, 20, 20);
    }
    void onePixelLinesKeepTheirPixels()
    {
        QFETCH(QLineF, line);
        QImage drawn = blank();
        {
            QPainter p(&drawn);
            Graphics g(&p, QRect(0, 0, 100, 100));
            g.setForeColor(Qt::black);
            g.DrawLine(line.x1(), line.y1(), line.x2(), line.y2());
        }
        QImage expected = blank();
        {
            QPainter p(&expected);
            p.setPen(QPen(Qt::black, 0));
            // Qt's zero-width pen, shifted by half a pixel onto the pixel centres, is the
            // reference that the drawn line must match pixel for pixel.
            p.drawLine(line.translated(0.5, 0.5));
        }
        // Checking that something was painted keeps two blank images from passing as equal.
        QVERIFY(!painted(drawn).isEmpty());
        QCOMPARE(drawn, expected);
    }

    void transparentColourBlends()
    {
        QImage image = blank();
        {
            QPainter p(&image);
            Graphics g(&p, QRect(0, 0, 100, 100));
            // Half-opaque black over white blends to a grey near 128, neither black nor white.
            g.setForeColor(QColor(0, 0, 0, 128));
            g.FillRect(0, 0, 10, 10);
        }
        const QColor c = image.pixelColor(5, 5);
        QVERIFY(c.red() > 100 && c.red() < 160);
    }

    void textLandsInsideTheClip()
    {
        QImage image = blank();
        {
            QPainter p(&image);
            Graphics g(&p, QRect(0, 0, 100, 100));
            std::unique_ptr<Graphics> cell = g.Clip(20, 30, 30, 20);
            // The text is made wider than the cell so that the 30-pixel clip has to cut it.
            cell->setTextSize(14);
            cell->setForeColor(Qt::black);
            QVERIFY(cell->TextHeight() > 0);
            QVERIFY(cell->TextAscent() > 0 && cell->TextAscent() <= cell->TextHeight());
            QVERIFY(cell->StringWidth(QStringLiteral("WWWWWWWW")) > 30);
            // The y given is the baseline, so drawing at the ascent puts the text at the top of
            // the cell.
            cell->DrawString(QStringLiteral("WWWWWWWW"), 0, cell->TextAscent());
        }
        const QRect box = painted(image);
        QVERIFY(!box.isEmpty());
        QVERIFY(QRect(20, 30, 30, 20).contains(box));
    }

    void drawingsStayInTheirRectangle_data()
    {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<QRect>("rect");   // where it is asked to draw
        QTest::addColumn<bool>("exact"); // fills the rectangle exactly
        // A picture drawn at its own size, or scaled to a rectangle, fills exactly that rectangle;
        // ovals and text may leave some of it unpainted, so they only have to stay inside it.
        QTest::newRow("picture") << "picture" << QRect(5, 7, 8, 6) << true;
        QTest::newRow("scaled picture") << "scaled picture" << QRect(5, 7, 16, 12) << true;
        QTest::newRow("filled oval") << "filled oval" << QRect(10, 10, 20, 10) << false;
        QTest::newRow("oval frame") << "oval frame" << QRect(10, 10, 20, 10) << false;
        QTest::newRow("text shortened to a width") << "condensed text" << QRect(0, 0, 30, 20) << false;
    }
    void drawingsStayInTheirRectangle()
    {
        QFETCH(QString, drawing);
        QFETCH(QRect, rect);
        QFETCH(bool, exact);
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QImage image = blank();
        {
            QPainter p(&image);
            Graphics g(&p, QRect(0, 0, 100, 100));
            g.setForeColor(Qt::black);
            g.setTextSize(14);
            // With a width, the last argument of DrawString chooses between shortening the text to
            // fit (true, here) and wrapping it (false, as in textWrapsAtAWidth).
            if (drawing == QStringLiteral("picture"))
                g.DrawPicture(picture, rect.x(), rect.y());
            else if (drawing == QStringLiteral("scaled picture"))
                g.DrawPicture(picture, rect.x(), rect.y(), rect.width(), rect.height());
            else if (drawing == QStringLiteral("filled oval"))
                g.FillOval(rect.x(), rect.y(), rect.width(), rect.height());
            else if (drawing == QStringLiteral("oval frame"))
                g.DrawOval(rect.x(), rect.y(), rect.width(), rect.height());
            else
                g.DrawString(QStringLiteral("WWWWWWWWWWWW"), rect.x(), g.TextAscent(), rect.width(), true);
        }
        const QRect box = painted(image);
        QVERIFY(!box.isEmpty());
        if (exact)
            QCOMPARE(box, rect);
        else
            QVERIFY2(rect.contains(box), qPrintable(QStringLiteral("drawn over %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    void textWrapsAtAWidth()
    {
        QImage image = blank();
        int lineHeight = 0;
        {
            QPainter p(&image);
            Graphics g(&p, QRect(0, 0, 100, 100));
            g.setTextSize(14);
            g.setForeColor(Qt::black);
            lineHeight = g.TextHeight();
            // The width fits "WWW W" but not "WWW WWW", so each word gets a line of its own.
            g.DrawString(QStringLiteral("WWW WWW WWW"), 0, g.TextAscent(), g.StringWidth(QStringLiteral("WWW W")), false);
        }
        const QRect box = painted(image);
        // Three lines reach below two line heights.
        QVERIFY(box.bottom() > 2 * lineHeight); // three lines, one word each
    }

    void boldTextIsWider()
    {
        // This constructor takes only a size and no painter; measuring text works on it.
        Graphics g(100, 20);
        g.setTextSize(14);
        const double plain = g.StringWidth(QStringLiteral("Patchbay"));
        g.setBold(true);
        // The comparison is >= so a font whose bold form is no wider still passes.
        QVERIFY(g.StringWidth(QStringLiteral("Patchbay")) >= plain);
        QVERIFY(g.font().bold());
    }

    // A font is built once for its settings and shared by every context:
    // settings seen before find the font built then, new settings a new one.
    void fontsAreBuiltOncePerSettings()
    {
        Graphics first(100, 20);
        first.setTextSize(14);
        // Font addresses are compared to show that the same object is handed out again, not merely
        // an equal font.
        const QFont *plain = &first.font();
        QCOMPARE(plain->pixelSize(), 14);
        QVERIFY(!plain->bold());

        Graphics second(100, 20);
        second.setTextSize(14);
        QCOMPARE(&second.font(), plain);

        // Each change of weight or size switches to the font for the new pair of settings.
        first.setBold(true);
        const QFont *bold = &first.font();
        QVERIFY(bold != plain);
        QVERIFY(bold->bold());
        first.setTextSize(15);
        QVERIFY(&first.font() != bold);
        QCOMPARE(first.font().pixelSize(), 15);
        QVERIFY(first.font().bold());

        // Going back to 14 bold finds the bold font built earlier, and dropping bold finds the
        // plain one.
        first.setTextSize(14);
        QCOMPARE(&first.font(), bold);
        first.setBold(false);
        QCOMPARE(&first.font(), plain);
        // Metrics follow the font, so two contexts with the same settings share them too.
        QCOMPARE(&first.metrics(), &second.metrics());
    }
};

QTEST_MAIN(TestGraphics)
#include "tst_Graphics.moc"
