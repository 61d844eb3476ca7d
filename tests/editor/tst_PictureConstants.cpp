/*
 * Checks the picture table behind Pictures: every constant has a resource under :/pictures/, loads
 * at its listed size and is found by its exact name. Every way of getting a picture, whether
 * accessor, path or name, returns one shared pixmap per path, which the tests tell apart from an
 * equal copy by cacheKey. Compiled-in pictures must be shown from the uncompressed resource bytes
 * themselves. The accessors array is built by expanding the OMBIX_PICTURE_CONSTANTS list, so it
 * pairs each constant with its file and accessor without a second hand-kept list. The remaining
 * tests sample particular pixels, sizes and alpha to check what the pictures look like and how
 * backdrops are drawn.
 */
#include "editor/pictures/PictureConstants.h"
#include "editor/pictures/PictureStore.h"
#include "editor/pictures/RawPicture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Accessor = QPixmap (*)();

// Pairs a constant's name, spelled as in the macro list, with its resource file name and its
// accessor.
struct NamedAccessor {
    const char *name;
    const char *file;
    Accessor accessor;
};

// Turns each entry of the macro list into one initializer; the width and height arguments are
// dropped here.
#define OMBIX_NAMED_ACCESSOR(constant, file, width, height) NamedAccessor{#constant, file, &Pictures::constant},
const NamedAccessor accessors[] = {OMBIX_PICTURE_CONSTANTS(OMBIX_NAMED_ACCESSOR)};
#undef OMBIX_NAMED_ACCESSOR

// Linear search on the exact name; nullptr when nothing matches, which the callers check with
// QVERIFY before calling.
Accessor accessorNamed(const QString &name)
{
    for (const NamedAccessor &entry : accessors)
        if (name == QLatin1String(entry.name))
            return entry.accessor;
    return nullptr;
}

// Converts the whole pixmap to an image on each call, just to read one pixel.
QColor pixel(const QPixmap &picture, int x, int y)
{
    return picture.toImage().pixelColor(x, y);
}

} // namespace

class TestPictureConstants : public QObject {
    Q_OBJECT
private slots:
    void everyConstantLoadsAtItsSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        // The row tag is the constant's name, which the test reads back with currentDataTag to
        // look the picture up by name.
        for (const Pictures::PictureInfo &info : Pictures::all())
            QTest::newRow(qPrintable(info.name)) << info.fileName << info.size;
    }

    void everyConstantLoadsAtItsSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QString name = QString::fromLatin1(QTest::currentDataTag());

        // The resource is checked first, so a failure names the missing file rather than just
        // reporting a null picture.
        QVERIFY2(QFile::exists(QStringLiteral(":/pictures/") + file), qPrintable(file));
        const QPixmap picture = Pictures::byName(name);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), size);
    }

    void tablesHoldAllConstantsOnce()
    {
        QSet<QString> names;
        for (const Pictures::PictureInfo &info : Pictures::all())
            names.insert(info.name);
        // 145 distinct names alongside 145 rows means no name appears twice in the table.
        QCOMPARE(names.size(), 145);
        QCOMPARE(Pictures::all().size(), 145);
    }

    // Each accessor reads its own file, and hands out the picture it shares.
    void accessorsShareTheirOwnPicture()
    {
        for (const NamedAccessor &entry : accessors) {
            const QPixmap first = entry.accessor();
            const QPixmap second = entry.accessor();
            QVERIFY2(!first.isNull(), entry.name);
            // Equal cache keys mean the same shared pixmap, not an equal copy: the accessor, the
            // path lookup and byName all return the one kept object.
            QCOMPARE(second.cacheKey(), first.cacheKey());
            const QString location = QStringLiteral(":/pictures/") + QLatin1String(entry.file);
            QCOMPARE(Pictures::shared(location).cacheKey(), first.cacheKey());
            QCOMPARE(Pictures::byName(QLatin1String(entry.name)).cacheKey(), first.cacheKey());
        }
    }

    // The compiled-in pictures are shown from the program's own bytes: not
    // unpacked, not decoded and not copied, so start-up spends nothing on
    // them. An opaque picture is kept without alpha, so the screen takes it
    // as it is.
    void picturesAreShownFromTheProgramsOwnBytes()
    {
        for (const Pictures::PictureInfo &info : Pictures::all()) {
            const QResource resource(QStringLiteral(":/pictures/") + info.fileName);
            QVERIFY2(resource.isValid(), qPrintable(info.fileName));
            QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
            const QImage shown = Pictures::byName(info.name).toImage();
            // The first pixel byte must lie exactly RawPicture::HeadingBytes past the start of the
            // resource data, which holds only if the pixels were neither unpacked nor copied.
            QVERIFY2(shown.constBits() == resource.data() + RawPicture::HeadingBytes, qPrintable(info.name));
        }
        QVERIFY(!Pictures::MainBackground3().hasAlpha());
        QVERIFY(!Pictures::backgroundGradient().hasAlpha());
        QVERIFY(Pictures::ButtonFile().hasAlpha());
    }

    void fileNamesFollowTheRuleAndItsExceptions_data()
    {
        QTest::addColumn<QString>("file");
        // The tag is the constant and the column the resource file it must resolve to; the menu
        // help rows carry no extension.
        QTest::newRow("MenuHelp") << QStringLiteral("MenuHelp");
        QTest::newRow("MenuHelpOver") << QStringLiteral("MenuHelpOver");
        QTest::newRow("MenuHelpDown") << QStringLiteral("MenuHelpDown");
        QTest::newRow("SplashS4") << QStringLiteral("Splash-(S4).png");
        QTest::newRow("PrintingTop") << QStringLiteral("Printing-Top.png");
        QTest::newRow("PrintingBottom") << QStringLiteral("Printing-Bottom.png");
        QTest::newRow("combo_boxes") << QStringLiteral("combo_boxes1.png");
        QTest::newRow("OmbixBlack") << QStringLiteral("Ombix-Black.png");
        QTest::newRow("undo") << QStringLiteral("undo.png");
        QTest::newRow("ButtonUndo") << QStringLiteral("ButtonUndo.png");
        QTest::newRow("x") << QStringLiteral("x.png");
    }

    void fileNamesFollowTheRuleAndItsExceptions()
    {
        QFETCH(QString, file);
        const Accessor accessor = accessorNamed(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(accessor);
        const QPixmap picture = accessor();
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.cacheKey(), Pictures::shared(QStringLiteral(":/pictures/") + file).cacheKey());
    }

    void unknownNameGivesNothing()
    {
        QVERIFY(Pictures::byName(QStringLiteral("NoSuchPicture")).isNull());
        // The lookup is case-sensitive: a lower-case spelling of the existing ButtonUndo finds
        // nothing.
        QVERIFY(Pictures::byName(QStringLiteral("buttonundo")).isNull());
    }

    // A picture that cannot be read is not kept: it is read again until it
    // can be, and from then on the kept picture is handed out.
    void missingPictureIsReadAgainUntilItLoads()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("late.png"));
        // Both reads before the file exists give null, so a failed load is not remembered.
        QVERIFY(Pictures::shared(path).isNull());
        QVERIFY(Pictures::shared(path).isNull());

        QImage image(4, 3, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        const QPixmap loaded = Pictures::shared(path);
        QVERIFY(!loaded.isNull());
        QCOMPARE(loaded.size(), QSize(4, 3));

        QVERIFY(QFile::remove(path));
        // The file is gone, but the kept pixmap is still returned: once a path has loaded, it is
        // not read again.
        QCOMPARE(Pictures::shared(path).cacheKey(), loaded.cacheKey());
    }

    void storeBelongsToTheApplication()
    {
        // Any accessor call is made first so that the store exists; since its parent is the
        // application, Qt destroys it with the application.
        Pictures::x();
        QVERIFY(PictureStore::instance());
        QCOMPARE(PictureStore::instance()->parent(), QCoreApplication::instance());
    }

    void cursorConstantsCarryNoCursor()
    {
        // Two rounds, so the second call must give the same empty result as the first.
        for (int call = 0; call < 2; ++call) {
            QVERIFY(!Pictures::RightResizeCursor().has_value());
            QVERIFY(!Pictures::LeftResizeCursor().has_value());
        }
    }

    // The colour buttons show the palette's exact colours.
    void colourButtonsShowThePalette_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::newRow("ButtonWhite") << QColor(255, 255, 255);
        QTest::newRow("ButtonYellowOver") << QColor(252, 238, 33);
        QTest::newRow("ButtonOrangeDown") << QColor(251, 176, 59);
        QTest::newRow("ButtonGreen") << QColor(140, 198, 63);
        QTest::newRow("ButtonBlue") << QColor(41, 171, 226);
        QTest::newRow("ButtonPurple") << QColor(128, 128, 192);
        QTest::newRow("ButtonRed") << QColor(255, 0, 0);
    }

    void colourButtonsShowThePalette()
    {
        QFETCH(QColor, colour);
        const Accessor accessor = accessorNamed(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(accessor);
        const QPixmap picture = accessor();
        // One sample pixel per button must equal the listed colour exactly.
        QCOMPARE(pixel(picture, 25, 20), colour);
    }

    // Hover, pressed and disabled looks must tell apart at a glance.
    void looksOfAButtonDiffer()
    {
        const QImage normal = Pictures::ButtonCenter().toImage();
        const QImage over = Pictures::ButtonCenterOver().toImage();
        const QImage down = Pictures::ButtonCenterDown().toImage();
        const QImage disabled = Pictures::ButtonCenterDisabled().toImage();
        QCOMPARE(over.pixelColor(25, 0), QColor(0, 128, 255));
        // At the same point, the pressed look must be more than 30 grey levels darker than the
        // hover look, and the disabled look must be fully transparent.
        QVERIFY(qGray(down.pixel(3, 20)) + 30 < qGray(over.pixel(3, 20)));
        QCOMPARE(disabled.pixelColor(3, 20).alpha(), 0);
        QVERIFY(normal != over && over != down && down != normal);
    }

    void backdropsSuitTheirUse()
    {
        QCOMPARE(pixel(Pictures::transparentpixel(), 0, 0).alpha(), 0);
        // The jack strips draw the label area's own gradient from its top.
        const QImage patchbay = Pictures::Patchbay().toImage();
        const QImage gradient = Pictures::backgroundGradient().toImage();
        // At each sampled row, the first column of the label area picture must match the
        // gradient's.
        for (int y : {0, 75, 170, 302})
            QCOMPARE(gradient.pixelColor(0, y), patchbay.pixelColor(0, y));
        QVERIFY(qGray(patchbay.pixel(0, 90)) < 100);
    }

    // A one-column backdrop covers the whole width it is drawn across, and
    // only its own height; a wider picture is drawn as it is.
    void backdropsAreDrawnAcrossTheirArea()
    {
        QImage area(300, 90, QImage::Format_RGB32);
        area.fill(Qt::magenta);
        QPainter painter(&area);
        const QPixmap toolbar = Pictures::ToolbarBackground();
        QCOMPARE(toolbar.width(), 1);
        // The one-column toolbar picture is stretched across all 300 columns, while row 85 below
        // it stays magenta.
        Pictures::drawBackdrop(painter, area.rect(), toolbar);
        const QImage column = toolbar.toImage();
        for (int y : {0, 40, 79}) {
            QCOMPARE(area.pixelColor(0, y), column.pixelColor(0, y));
            QCOMPARE(area.pixelColor(299, y), column.pixelColor(0, y));
        }
        QCOMPARE(area.pixelColor(150, 85), QColor(Qt::magenta));

        area.fill(Qt::magenta);
        // The wider picture is not stretched over the area, so this point stays magenta, unlike in
        // the toolbar case.
        Pictures::drawBackdrop(painter, area.rect(), Pictures::OmbixBlack());
        QVERIFY(area.pixelColor(100, 20) == QColor(Qt::magenta));
    }

    // The program's icon in every size: a dark panel whose corners stay
    // clear, and the label strip's yellow first cell.
    void theIconIsDrawnInEverySize_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 32, 48, 64})
            QTest::addRow("%d", side) << side;
    }

    void theIconIsDrawnInEverySize()
    {
        QFETCH(int, side);
        // The name is built from the side, so 32 gives "OmbixIcon32".
        const QImage icon = Pictures::byName(QStringLiteral("OmbixIcon%1").arg(side)).toImage();
        QCOMPARE(icon.size(), QSize(side, side));
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(icon.pixelColor(side - 1, side - 1).alpha(), 0);
        // The cell is sampled at the same fraction of every side: for 64 that is (12,16), and for
        // 16 it is (3,4).
        const QColor firstCell = icon.pixelColor(side * 48 / 256, side * 64 / 256);
        QVERIFY2(firstCell.red() > 200 && firstCell.green() > 200 && firstCell.blue() < 100,
                 qPrintable(firstCell.name()));
    }
};

QTEST_MAIN(TestPictureConstants)
#include "tst_PictureConstants.moc"
