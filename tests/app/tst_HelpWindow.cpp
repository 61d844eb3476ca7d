/*
 * Checks the Help window that the editor's Help command opens: where it is placed for a given
 * available screen size, that only one modeless instance lives at a time, that its page keeps a
 * fixed size, and the legend rows, shortcut lists and about text on the help page. One scoped data
 * folder and the main editing window serve the whole run, set up in initTestCase and removed in
 * cleanupTestCase. Each test that opens the window closes it again, so HelpWindow::existing() is
 * null when the next one starts. The legend and list tests build a bare ContainerControlHelp page
 * with no window around it.
 */
#include "app/App.h"
#include "app/ContainerControlHelp.h"
#include "app/HelpWindow.h"
#include "app/MainEditingWindow.h"
#include "core/DataFolder.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/pictures/PictureConstants.h"
#include "support/ScopedDataFolder.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

class TestHelpWindow : public QObject {
    Q_OBJECT
private:
    // Owns the temporary data folder for the whole run; it is reset only after the windows that
    // may use it have been deleted.
    std::unique_ptr<ScopedDataFolder> m_data;

    static ContainerControl1 *editor() { return MainEditingWindow::instance()->ContainerControl11; }

    static void closeHelp(HelpWindow *help)
    {
        // Closing is followed by delivering the pending deferred deletes, so a window removed
        // through deleteLater is gone before the caller checks existing(), as the check after
        // closeHelp relies on.
        help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        m_data = std::make_unique<ScopedDataFolder>();
        // The run cannot go on without a data folder, so ensure() must succeed before the main
        // window is shown.
        QVERIFY(DataFolder::ensure().ok());
        MainEditingWindow::instance()->show();
    }

    void cleanupTestCase()
    {
        // Deleting a null pointer does nothing, so these lines hold whether or not a test left
        // Help open; the windows go before the data folder they may use.
        delete HelpWindow::existing();
        delete MainEditingWindow::existing();
        m_data.reset();
    }

    void placementCentresItLower_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QPoint>("topLeft");
        // The rows follow x = (width − 1200) / 2 and y = (height − 940) / 2 + 100 for the 1200×940
        // window. For example, 1920×1050 gives 360 and 155, and x may go negative, as at 1024
        // (−88). At 600 the sum for y would be −70, yet it is held at 0.
        QTest::newRow("1920x1050") << QSize(1920, 1050) << QPoint(360, 155);
        QTest::newRow("1280x800") << QSize(1280, 800) << QPoint(40, 30);
        QTest::newRow("1024x746, partly off the left") << QSize(1024, 746) << QPoint(-88, 3);
        // Shorter still: the title bar stays on the screen.
        QTest::newRow("1366x600") << QSize(1366, 600) << QPoint(83, 0);
    }
    void placementCentresItLower()
    {
        QFETCH(QSize, available);
        QFETCH(QPoint, topLeft);
        // placement() depends only on the size passed in, so it is checked without any window.
        QCOMPARE(HelpWindow::placement(available), topLeft);
    }

    // Help opens one modeless window; a second Help brings the same one
    // forward where it stands, with what the user changed; after a close the
    // next Help builds a fresh one, placed anew.
    void oneModelessWindowAtATime()
    {
        QVERIFY(!HelpWindow::existing());
        editor()->Help();
        HelpWindow *help = HelpWindow::existing();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
        // The window opens at its maximum size; the 64×64 minimum lets the user shrink it to
        // almost nothing.
        QCOMPARE(help->size(), QSize(1200, 940));
        QCOMPARE(help->minimumSize(), QSize(64, 64));
        QCOMPARE(help->maximumSize(), QSize(1200, 940));
        QVERIFY(!help->isModal());
        // Being modeless, the Help window leaves the main window enabled and usable.
        QVERIFY(MainEditingWindow::existing()->isEnabled());
        // The expected place comes from the primary screen's available size, the same input
        // placement() is checked with above.
        const QPoint placed = HelpWindow::placement(QGuiApplication::primaryScreen()->availableGeometry().size());
        QCOMPARE(help->pos(), placed);

        // The text is changed and the window moved so that the second Help can show it reuses the
        // same object: same pointer, moved place kept, changed text kept.
        PlainTextField *agreement = help->ContainerControlHelp1->TextEULA;
        const QString designed = agreement->toPlainText();
        agreement->setPlainText(QStringLiteral("changed"));
        help->move(placed + QPoint(20, 30));
        editor()->Help();
        QCOMPARE(HelpWindow::existing(), help);
        QCOMPARE(help->pos(), placed + QPoint(20, 30));
        QCOMPARE(agreement->toPlainText(), QStringLiteral("changed"));

        closeHelp(help);
        QVERIFY(!HelpWindow::existing());
        editor()->Help();
        help = HelpWindow::existing();
        QVERIFY(help);
        // A fresh window after the close: placed anew and showing the designed text again.
        QCOMPARE(help->pos(), placed);
        QCOMPARE(help->ContainerControlHelp1->TextEULA->toPlainText(), designed);
        closeHelp(help);
    }

    // The page keeps its size and place: a smaller window clips it.
    void pageKeepsItsSize()
    {
        editor()->Help();
        HelpWindow *help = HelpWindow::existing();
        help->resize(300, 200);
        QCOMPARE(help->size(), QSize(300, 200));
        // The page stays at 0,0 and 1200×946, six pixels taller than the 940 maximum, so even the
        // largest window clips its bottom edge.
        QCOMPARE(help->ContainerControlHelp1->geometry(), QRect(0, 0, 1200, 946));
        help->resize(1600, 1200);
        // A resize past the maximum is clamped back to 1200×940.
        QCOMPARE(help->size(), QSize(1200, 940));
        closeHelp(help);
    }

    // Each legend row: the icon shows its picture (with its tooltip, where
    // it has one) and the text stands as written.
    void legendRows_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        auto row = [](const char *icon, const char *picture, const char *tooltip, const char *label, const char *text) {
            // The label's object name doubles as the row's name in the test output.
            QTest::newRow(label) << icon << picture << tooltip << label << text;
        };
        row("CanvasHelp19", "combo_box_edit", "", "HelpLabel24", "Allows you to save and recall your own label spacings.");
        row("CanvasHeight1", "Height", "", "HelpLabel18", "The height of your label strip in millimeters.");
        row("CanvasWidth1", "Width", "", "HelpLabel19", "The spacing between and size of your patchpoint in millimeters.");
        row("CanvasPoints1", "Points", "", "HelpLabel20", "The numberof patchpoints per row.");
        row("CanvasGaps1", "Groups", "", "HelpLabel21", "Spacing in the middle between groups of patchpoints in millimeters.");
        row("CanvasSystemSpacing1", "computer_edit", "System Spacing", "HelpLabel34",
            "Recall and Save up to 19 patchbays in 1 label project.");
        row("CanvasFonts3", "user_add", "User Spacing", "HelpLabel33", "Labelling templates and presets.");
        row("CanvasSystemSpacing2", "database_cleanup", "System Spacing", "HelpLabel25",
            "Allows you to pick from pre designed patchbay spacings.");
        row("CanvasFonts4", "odbs_database", "User Spacing", "HelpLabel37",
            "Allows you to pick from pre designed patchbay spacings.");
        row("CanvasHelp20", "undo", "", "HelpLabel36", "Undo.");
        row("CanvasHelp21", "redo", "", "HelpLabel35", "Redo.");
        row("CanvasPrintingTop1", "PrintingTop", "Adjust Top Text Down", "HelpLabel23",
            "Move top text down from line when printing.");
        row("CanvasPrintingBottom1", "PrintingBottom", "Adjust BottomText Up", "HelpLabel22",
            "Move bottom text up from line when printing.");
        row("CanvasHelp18", "color_swatch", "", "HelpLabel31", "Background color options menu.");
        row("CanvasHelp", "page_copy", "", "HelpLabel9", "Copy label or section of labels.");
        row("CanvasHelp1", "page_paste", "", "HelpLabel10", "Paste label or section of labels.");
        row("CanvasHelp3", "shape_align_center", "", "HelpLabel12", "Merge/Unmerge label to right into pair.");
        row("CanvasHelp4", "draw_line", "", "HelpLabel13", "Draw/Erase line to the left of patchpoint.");
        row("CanvasHelp7", "text_bold", "", "HelpLabel15", "Bold/Unbold currently selected text.");
        row("CanvasHelp6", "MenuEditFontBigger", "", "HelpLabel16", "Increase font size by 1 point.");
        row("CanvasHelp8", "MenuEditFontSmaller", "", "HelpLabel17", "Decrease font size by 1 point.");
        row("CanvasFontsSelect1", "font_go", "", "HelpLabel28", "Pick from a list of instaled fonts.");
        row("CanvasFontsPoints1", "font_subscript", "", "HelpLabel26", "Current size of font.");
        row("CanvasHelp14", "MenuHelp", "", "HelpLabel30", "Help / About.");
    }
    void legendRows()
    {
        QFETCH(QString, icon);
        QFETCH(QString, picture);
        QFETCH(QString, tooltip);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // Each row builds a page of its own, so no row sees another's changes.
        ContainerControlHelp page;
        const auto *canvas = page.findChild<Canvas *>(icon);
        QVERIFY(canvas);
        QVERIFY(!canvas->Backdrop().isNull());
        // Equal cache keys mean the canvas holds the very pixmap that Pictures::byName returns,
        // not merely one that looks alike.
        QCOMPARE(canvas->Backdrop().cacheKey(), Pictures::byName(picture).cacheKey());
        QCOMPARE(canvas->toolTip(), tooltip);
        const auto *caption = page.findChild<QLabel *>(label);
        QVERIFY(caption);
        QCOMPARE(caption->text(), text);
        // One line, within the width the page gives it.
        QVERIFY2(QFontMetrics(caption->font()).horizontalAdvance(text) <= caption->width(), qPrintable(label));
        // Icon and text of a row stand side by side.
        const int iconMiddle = canvas->mapTo(&page, canvas->rect().center()).y();
        const QRect textAt(caption->mapTo(&page, QPoint(0, 0)), caption->size());
        // The vertical centres of icon and caption may differ by at most 10 pixels.
        QVERIFY2(std::abs(iconMiddle - textAt.center().y()) <= 10, qPrintable(label));
    }

    // Both lists as written, runs of blanks kept; the about box names the
    // version first.
    void shortcutListsAndAbout()
    {
        ContainerControlHelp page;
        const QStringList keys = {"N = New File", "S = Save File", "Q = Quit Program", "", "P = Print Label",
                                  "C = Copy", "V = Paste", "Z = Undo", "Y = Redo", "D = Draw Line / Remove Line",
                                  "F = Merge Text Right / Unmerge Text", "B = Bold/UnBold Text",
                                  "I  = Insert from System Preset Labels", "1-7  = Colors"};
        // Both lists begin with an empty line, and every key gets its platform prefix. The empty
        // entry in keys marks where the Help line goes, written out whole with its own spacing
        // instead.
        QStringList mac{""}, windows{""};
        for (const QString &key : keys) {
            mac << (key.isEmpty() ? "OPTION         +H = Help" : "COMMAND + " + key);
            windows << (key.isEmpty() ? "ALT      + H = Help" : "CNTRL + " + key);
        }
        QCOMPARE(page.HelpLabel7->text(), mac.join('\n'));
        QCOMPARE(page.HelpLabel4->text(), windows.join('\n'));
        // Each list stays inside its box, every line unbroken.
        for (const QLabel *list : {page.HelpLabel7, page.HelpLabel4}) {
            const QFontMetrics metrics(list->font());
            for (const QString &line : list->text().split('\n'))
                QVERIFY2(metrics.horizontalAdvance(line) <= list->width(), qPrintable(line));
            // 15 lines: the leading blank line plus the 14 entries built from keys.
            QVERIFY(metrics.lineSpacing() * 15 <= list->height());
        }
        // Only the first line of the about text is compared; the rest may change freely.
        QCOMPARE(page.HelpLabel6->text().section('\n', 0, 0), QStringLiteral("Ombix Version 3.5"));
        QVERIFY(page.TextEULA->isReadOnly());
        QVERIFY(!page.TextEULA->toPlainText().isEmpty());
        QVERIFY(!page.CanvasOmbix->Backdrop().isNull());
        QVERIFY(!page.CanvasOSX->Backdrop().isNull());
        QVERIFY(!page.CanvasWin->Backdrop().isNull());
    }
};

int main(int argc, char **argv)
{
    // App is built before the test object, so every widget the tests create has its application.
    App app(argc, argv);
    TestHelpWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_HelpWindow.moc"
