/*
 * Drives the editor's File drop-down through real pointer events and direct calls. It checks where
 * the six entries and their captions sit, which captions show the active or idle colour, and which
 * presses run a command and hide the panel. It also checks how the recent-files list beside the
 * panel opens, sizes itself, highlights a row and closes. For each test, init builds and shows a
 * fresh editor over a data folder of its own, and cleanup destroys the editor before the folder.
 * Several tests also check that the panel and the list are built lazily, once, on first use.
 */
#include "PointerEvents.h"
#include "core/DataFolder.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/RecentFilesList.h"
#include "platform/Graphics.h"
#include "support/MessageBoxScript.h"
#include "support/RecordingEditorHost.h"
#include "support/ScopedDataFolder.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

using namespace PointerEvents;

QColor captionColour(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

// Caption colour of an entry that does something when pressed. Idle is the greyed colour of an
// entry that would do nothing.
const QColor Acts(64, 64, 64);
const QColor Idle(192, 192, 192);

} // namespace

// The editor opened in a shown window, the file drop-down opened by the File
// button.
class TestFileDropdownControls : public QObject {
    Q_OBJECT
private:
    // Host handed to every editor these tests build.
    RecordingEditorHost m_host;
    ContainerControl1 *m_editor = nullptr;
    // Reset only after the editor is deleted in cleanup, so in these tests the editor does not
    // outlive its data folder.
    std::unique_ptr<ScopedDataFolder> m_data;

    // Opens the drop-down through a real click on the File button and fails the test if the panel
    // stays hidden, since later steps need its entries.
    void openPanel()
    {
        QTest::mouseClick(m_editor->ToolButtonFile, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!m_editor->CanvasFileDropdown->isHidden());
    }

    // The paths end in project0.lbl upwards, so a row's index equals the number in its path. The
    // row count goes in as the second argument.
    void fillRecentFiles(int rows)
    {
        QStringList paths;
        for (int row = 0; row < rows; ++row)
            paths << QStringLiteral("/home/user/project%1.lbl").arg(row);
        m_editor->showRecentFiles(paths, rows);
    }

private slots:
    void init()
    {
        // Start-up reads the recent-files list from a data folder of our own.
        m_data = std::make_unique<ScopedDataFolder>();
        m_editor = new ContainerControl1(m_host);
        m_editor->show();
        // The editor is shown and exposed before open(), so later steps work on real geometry and
        // can grab painted pixels.
        QVERIFY(QTest::qWaitForWindowExposed(m_editor));
        m_editor->open();
    }

    void cleanup()
    {
        // The editor goes first, then its data folder.
        delete m_editor;
        m_data.reset();
    }

    void sixEntries_data()
    {
        QTest::addColumn<int>("top"); // editor y once the panel has opened
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");

        // Entries stand 40 apart from y 82 and are each 40 high, so they stack without gaps. Each
        // data tag is also the entry's object name, which the test looks up.
        QTest::newRow("ToolButtonNew") << 82 << "MenuNew" << "MenuLabelNewProject" << "New Project";
        QTest::newRow("ToolButtonOpen") << 122 << "MenuOpen" << "MenuLabelOpenProject" << "Open Project";
        QTest::newRow("ToolButtonOpenRecent") << 162 << "MenuOpenRecent" << "MenuLabelOpenRecent" << "Open Recent";
        QTest::newRow("ToolButtonSave") << 202 << "MenuSave" << "MenuLabelSave" << "Save Project";
        QTest::newRow("ToolButtonSaveAs") << 242 << "MenuSaveAs" << "MenuLabelSaveAs" << "Save Project As...";
        QTest::newRow("ToolButtonExit1") << 282 << "MenuExit" << "MenuLabelExit" << "Exit Program";
    }

    void sixEntries()
    {
        QFETCH(int, top);
        QFETCH(QString, pictures);
        QFETCH(QString, caption);
        QFETCH(QString, text);

        openPanel();
        auto *entry = m_editor->findChild<PictureButton *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(entry);
        QCOMPARE(entry->parentWidget(), m_editor->CanvasFileDropdown);
        // Every entry shares x 11 and a size of 180 × 40 in editor terms.
        QCOMPARE(localToEditor(entry), QRect(11, top, 180, 40));
        QCOMPARE(entry->Backdrop(), pictures);
        QVERIFY(entry->toolTip().isEmpty());
        auto *label = m_editor->findChild<QLabel *>(caption);
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), entry);
        QCOMPARE(label->text(), text);
        // The caption sits 72 to the right of and 10 below its entry's corner: 83 = 11 + 72.
        QCOMPARE(localToEditor(label), QRect(83, top + 10, 100, 20));
    }

    void thePanelAndTheListOnceOpened()
    {
        ContainerControl1 &e = *m_editor;
        e.ensureFileDropdown();
        e.ensureRecentFilesList();
        QCOMPARE(localToEditor(e.CanvasFileDropdown), QRect(0, 70, 192, 264));
        // The ensure calls build the panel and the list without showing either one.
        QVERIFY(e.CanvasFileDropdown->isHidden());
        QCOMPARE(e.RecentFilesListbox->parentWidget(), &e);
        // No recent files: no rows, no height.
        // No rows yet: the list's frame alone.
        QCOMPARE(localToEditor(e.RecentFilesListbox), QRect(191, 163, 200, 2));
        QVERIFY(e.RecentFilesListbox->isHidden());
        // Rows are 40 high, the same pitch as the panel entries.
        QCOMPARE(e.RecentFilesListbox->RowHeight(), 40);
        QVERIFY(e.RecentFilesListbox->Bold());
    }

    void captionsShowWhichEntriesAct_data()
    {
        QTest::addColumn<int>("dirty");
        QTest::addColumn<int>("recentFiles");
        QTest::addColumn<QColor>("save");
        QTest::addColumn<QColor>("openRecent");
        // Save acts only with unsaved changes, and Open Recent only with at least one recent file.
        // The other four captions act in every row.
        QTest::newRow("nothing to save, no recent files") << 0 << 0 << Idle << Idle;
        QTest::newRow("unsaved changes") << 1 << 0 << Acts << Idle;
        QTest::newRow("recent files") << 0 << 2 << Idle << Acts;
        QTest::newRow("both") << 1 << 1 << Acts << Acts;
    }

    void captionsShowWhichEntriesAct()
    {
        QFETCH(int, dirty);
        QFETCH(int, recentFiles);
        QFETCH(QColor, save);
        QFETCH(QColor, openRecent);
        ContainerControl1 &e = *m_editor;
        if (dirty)
            e.document().markDirty();
        else
            e.document().markClean();
        fillRecentFiles(recentFiles);
        openPanel();
        QCOMPARE(captionColour(e.MenuLabelSave), save);
        QCOMPARE(captionColour(e.MenuLabelOpenRecent), openRecent);
        for (QLabel *always : {e.MenuLabelNewProject, e.MenuLabelOpenProject, e.MenuLabelSaveAs, e.MenuLabelExit})
            QCOMPARE(captionColour(always), Acts);
    }

    void saveTakesThePressOnlyWithUnsavedChanges_data()
    {
        QTest::addColumn<int>("dirty");
        QTest::addColumn<QString>("hover");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("panelHiddenAfter");
        // With a clean document, hovering and pressing leave Save's plain pictures in place and
        // the panel stays open. With a dirty document, Save shows its Over and Down pictures and
        // runs.
        QTest::newRow("clean") << 0 << "MenuSave" << "MenuSave" << false;
        QTest::newRow("dirty") << 1 << "MenuSaveOver" << "MenuSaveDown" << true;
    }

    void saveTakesThePressOnlyWithUnsavedChanges()
    {
        QFETCH(int, dirty);
        QFETCH(QString, hover);
        QFETCH(QString, pressed);
        QFETCH(bool, panelHiddenAfter);
        ContainerControl1 &e = *m_editor;
        if (dirty)
            e.document().markDirty();
        else
            e.document().markClean();
        openPanel();
        enter(e.ToolButtonSave);
        QCOMPARE(e.ToolButtonSave->Backdrop(), hover);
        QTest::mousePress(e.ToolButtonSave, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(e.ToolButtonSave->Backdrop(), pressed);
        QTest::mouseRelease(e.ToolButtonSave, Qt::LeftButton, {}, QPoint(5, 5));
        // The command hides the panel first, so a hidden panel says it ran.
        QCOMPARE(e.CanvasFileDropdown->isHidden(), panelHiddenAfter);
    }

    void entriesThatActHideThePanelOnRelease_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("new") << "ToolButtonNew";
        QTest::newRow("open") << "ToolButtonOpen";
        QTest::newRow("save as") << "ToolButtonSaveAs";
        QTest::newRow("exit") << "ToolButtonExit1";
    }

    void entriesThatActHideThePanelOnRelease()
    {
        QFETCH(QString, entry);
        openPanel();
        auto *button = m_editor->findChild<PictureButton *>(entry);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(m_editor->CanvasFileDropdown->isHidden());
        // After the release the pointer is still over the entry, so its backdrop is the hover set:
        // the picture set name plus Over.
        QCOMPARE(button->Backdrop(), button->PictureSet() + QStringLiteral("Over"));
    }

    void openRecentShowsTheListOnlyWithRows()
    {
        ContainerControl1 &e = *m_editor;
        openPanel();
        enter(e.ToolButtonOpenRecent);
        // With no recent files, hovering Open Recent does not even build the list, and the entry
        // keeps its plain pictures.
        QVERIFY(!e.RecentFilesListbox);
        QCOMPARE(e.ToolButtonOpenRecent->Backdrop(), QStringLiteral("MenuOpenRecent"));
        leave(e.ToolButtonOpenRecent);

        fillRecentFiles(3);
        // The fractional width is truncated to 612 when the list is sized.
        e.RecentFileWidth = 612.7;
        // A row selected beforehand is cleared when the list opens, so debugState reports -1.
        e.setRecentRowNumber(2);
        enter(e.ToolButtonOpenRecent);
        QVERIFY(!e.RecentFilesListbox->isHidden());
        QCOMPARE(e.RecentFilesListbox->width(), 612);
        QCOMPARE(e.debugState().recentRow, QStringLiteral("-1"));
        QCOMPARE(e.ToolButtonOpenRecent->Backdrop(), QStringLiteral("MenuOpenRecentOver"));

        // A press on the entry is not taken.
        QTest::mouseClick(e.ToolButtonOpenRecent, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(e.ToolButtonOpenRecent->Backdrop(), QStringLiteral("MenuOpenRecentOver"));

        // Leaving the panel towards the list keeps it open.
        leave(e.ToolButtonOpenRecent);
        leave(e.CanvasFileDropdown);
        QVERIFY(!e.CanvasFileDropdown->isHidden());

        // The neighbouring entries hide the list again; Exit Program does not.
        enter(e.ToolButtonExit1);
        QVERIFY(!e.RecentFilesListbox->isHidden());
        enter(e.ToolButtonSave);
        QVERIFY(e.RecentFilesListbox->isHidden());

        // Without the list, leaving the panel closes it.
        leave(e.CanvasFileDropdown);
        QVERIFY(e.CanvasFileDropdown->isHidden());
    }

    // The list as drawn: grey rows, the row under the pointer darker.
    void theRowUnderThePointerIsHighlighted()
    {
        ContainerControl1 &e = *m_editor;
        fillRecentFiles(3);
        openPanel();
        enter(e.ToolButtonOpenRecent);
        // y 61 = the 1 px frame + one 40 px row + 20 into the next row, so the pointer is over row
        // 1.
        e.RecentFilesListbox_MouseMove(20, 1 + 40 + 20);
        QCOMPARE(e.debugState().recentRow, QStringLiteral("1"));

        // x lies 20 px in from the right edge, clear of the path text. Each y is frame + row × 40
        // + 20, the middle of rows 0, 1 and 2.
        const QImage image = e.RecentFilesListbox->grab().toImage();
        const int x = image.width() - 20; // right of the paths
        QCOMPARE(image.pixelColor(x, 1 + 20), QColor(242, 242, 242));
        QCOMPARE(image.pixelColor(x, 1 + 40 + 20), QColor(224, 224, 224));
        QCOMPARE(image.pixelColor(x, 1 + 80 + 20), QColor(242, 242, 242));
    }

    void clickingARowClosesTheListAndThePanel()
    {
        ContainerControl1 &e = *m_editor;
        fillRecentFiles(2);
        openPanel();
        enter(e.ToolButtonOpenRecent);
        QVERIFY(!e.RecentFileClicked.size());
        // Of project0 and project1, row 1 is project1.lbl. The click records that path and hides
        // both the list and the panel.
        QVERIFY(!e.RecentFilesListbox_CellClick(1, 0, 5, 5));
        QCOMPARE(e.RecentFileClicked, QStringLiteral("/home/user/project1.lbl"));
        QVERIFY(e.RecentFilesListbox->isHidden());
        QVERIFY(e.CanvasFileDropdown->isHidden());
    }

    // Where the form shows them all, the list is as high as its rows and its
    // frame, with no scroll bar, so the last of ten rows takes a click, and a
    // click that opens nothing leaves every row in reach from the newest
    // down, none selected.
    void theNewestRowStaysInReachAfterAClickThatOpensNothing_data()
    {
        QTest::addColumn<bool>("unsavedChanges");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("its file gone") << false
                                       << QStringList{QStringLiteral("The file you selected cannot be found.  It may have moved.")};
        QTest::newRow("Cancel to the unsaved changes")
            << true
            << QStringList{QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?")};
    }

    void theNewestRowStaysInReachAfterAClickThatOpensNothing()
    {
        QFETCH(bool, unsavedChanges);
        QFETCH(QStringList, messages);
        // The editor is rebuilt so that start-up reads ten paths from Config.dat instead of an
        // empty list. cleanup then deletes the rebuilt editor.
        delete m_editor;
        QStringList paths;
        for (int row = 0; row < 10; ++row)
            paths << QStringLiteral("/gone/project%1.lbl").arg(row);
        QVERIFY(DataFolder::ensure().ok());
        QFile config(DataFolder::filePath(QStringLiteral("Config.dat")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(paths.join(QLatin1Char('\n')).toUtf8() + '\n');
        config.close();
        m_editor = new ContainerControl1(m_host);
        m_editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor));
        m_editor->open();

        ContainerControl1 &e = *m_editor;
        if (unsavedChanges)
            e.document().markDirty();
        openPanel();
        enter(e.ToolButtonOpenRecent);
        RecentFilesList *list = e.RecentFilesListbox;
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->ListCount(), 10);
        // 402 = 1 px of frame at the top + 10 rows × 40 + 1 px at the bottom, so every row fits
        // without scrolling.
        QCOMPARE(list->height(), 1 + 10 * 40 + 1);

        MessageBoxScript boxes;
        // Only the unsaved-changes row scripts an answer. It answers Cancel to the save question,
        // so no file is opened.
        if (unsavedChanges)
            boxes.queueAnswer(MessageBoxService::CancelCode);
        // Viewport y 380 = 9 × 40 + 20, the middle of the tenth and last row, so that row's path
        // is recorded.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 9 * 40 + 20));
        QCOMPARE(e.RecentFileClicked, paths.last());
        QCOMPARE(boxes.texts(), messages);
        QVERIFY(list->isHidden());

        openPanel();
        enter(e.ToolButtonOpenRecent);
        // After reopening, the viewport still holds all 400 px of rows, is scrolled to the top and
        // has no row selected.
        QCOMPARE(list->viewport()->height(), 10 * 40);
        QCOMPARE(list->ScrollPosition(), 0);
        QCOMPARE(list->ListIndex(), -1);
        // RowFromXY counts the 1 px frame: y 21 falls in row 0, and y 400 = 1 + 360 + 39 is the
        // last pixel of row 9.
        QCOMPARE(list->RowFromXY(20, 1 + 20), 0);
        QCOMPARE(list->RowFromXY(20, 1 + 9 * 40 + 39), 9);
        const QImage image = list->grab().toImage();
        // Row 9 is drawn in the plain row grey, not the highlight colour.
        QCOMPARE(image.pixelColor(image.width() - 20, 1 + 9 * 40 + 20), QColor(242, 242, 242));
    }

    // Start-up builds neither the panel nor the list; the list's rows wait
    // for it, and each is built once, when it first shows.
    void thePanelAndTheListAreBuiltWhenFirstShown()
    {
        ContainerControl1 &e = *m_editor;
        QVERIFY(!e.findChild<QWidget *>(QStringLiteral("CanvasFileDropdown")));
        QVERIFY(!e.findChild<QWidget *>(QStringLiteral("RecentFilesListbox")));
        QVERIFY(!e.fileDropdownShown());
        // Hiding the panel before it has ever been built is called here, and the test carries on.
        e.hideFileDropdown();
        e.RecentFileWidth = 300;
        // Rows given before the list exists are kept without building it, yet they still turn the
        // Open Recent caption to the active colour.
        e.showRecentFiles({QStringLiteral("/a/one.lbl"), QStringLiteral("/a/two.lbl")}, 2);
        QVERIFY(!e.findChild<QWidget *>(QStringLiteral("RecentFilesListbox")));

        openPanel();
        QVERIFY(e.fileDropdownShown());
        QCOMPARE(captionColour(e.MenuLabelOpenRecent), Acts);
        QVERIFY(!e.findChild<QWidget *>(QStringLiteral("RecentFilesListbox")));
        enter(e.ToolButtonOpenRecent);
        RecentFilesList *list = e.RecentFilesListbox;
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->ListCount(), 2);
        QCOMPARE(list->Cell(1, 0), QStringLiteral("/a/two.lbl"));
        // The width of 300 comes from RecentFileWidth, and 82 = 2 rows × 40 + 2 px of frame. The
        // corner is the same one checked in thePanelAndTheListOnceOpened.
        QCOMPARE(localToEditor(list), QRect(191, 163, 300, 2 * 40 + 2));

        // Rows shown later reach the built list.
        e.showRecentFiles({QStringLiteral("/a/three.lbl")}, 1);
        QCOMPARE(list->ListCount(), 1);
        // 42 = one row of 40 + 2 px of frame.
        QCOMPARE(list->height(), 40 + 2);

        leave(list);
        QVERIFY(!e.fileDropdownShown());
        openPanel();
        enter(e.ToolButtonOpenRecent);
        // Reopening reuses the panel and the list instead of building second copies.
        QCOMPARE(e.findChildren<Canvas *>(QStringLiteral("CanvasFileDropdown")).size(), 1);
        QCOMPARE(e.findChildren<RecentFilesList *>(QStringLiteral("RecentFilesListbox")).size(), 1);
    }

    void leavingTheListClosesTheListAndThePanel()
    {
        ContainerControl1 &e = *m_editor;
        fillRecentFiles(1);
        openPanel();
        enter(e.ToolButtonOpenRecent);
        // Leaving the list itself, unlike leaving the panel towards the list, closes both the list
        // and the panel.
        leave(e.RecentFilesListbox);
        QVERIFY(e.RecentFilesListbox->isHidden());
        QVERIFY(e.CanvasFileDropdown->isHidden());
    }
};

QTEST_MAIN(TestFileDropdownControls)
#include "tst_FileDropdownControls.moc"
