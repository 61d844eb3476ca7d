/*
 * Drives the user patchbay types dialog through its widgets: its build, the list's key table, the
 * cell editor's refusal of commas and line ends, trimming of typed cells, New and Delete, saves
 * that succeed or fail, Cancel and Escape, and the spacing panel's Save and Edit buttons. init
 * gives each test a new data folder, a recording host and a dialog over the host's types, and
 * sends the host's open, show and new-type requests to that dialog, so an editor built over the
 * same host acts on the dialog under test. cellPoint turns a list cell into a viewport point for
 * clicks and pixel reads.
 */
#include "bays/UserPatchbays.h"
#include "core/DataFolder.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PlainList.h"
#include "platform/CellCodes.h"
#include "platform/LabelFont.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"
#include "support/RecordingEditorHost.h"
#include "support/ScopedDataFolder.h"
#include "support/ScratchFileSystem.h"
#include "support/PopupEntries.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

using TestFiles::contents;
using TestFiles::writeFile;

// The text of the box shown for each refused comma, whether pressed as a key, typed into the cell
// editor or pasted.
const QString CommaMessage = QStringLiteral("Comma is not allowed");
// Three full types, the last without a group spacing; tests take the first n of them with mid(0,
// n).
const QList<QStringList> ThreeRows{{"A", "1", "2", "30", "4"}, {"B", "5", "6", "40", "8"}, {"C", "7", "7", "48", ""}};

// A one-character string from a character code, as the key table hands it to KeyDown; each row's
// name there says which key its code is.
QString key(char16_t code) { return QString(QChar(code)); }

// The spacing panel's four fields in the order of a type's columns 1 to 4: height, width, points,
// group spacing.
QStringList fields(const ContainerControl1 &e)
{
    return {e.TextFieldHeight->text(), e.TextFieldWidth->text(), e.TextFieldPoints->text(), e.TextFieldGaps->text()};
}

} // namespace

// The dialog shown over a data folder of its own, as the spacing panel shows it.
class TestUserPatchbaysDialog : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScopedDataFolder> m_data;
    std::unique_ptr<RecordingEditorHost> m_host;
    UserPatchbays *m_bays = nullptr;

    PlainList *list() const { return m_bays->GridlistUserBays; }
    QLineEdit *cellEditor() const { return qobject_cast<QLineEdit *>(list()->ActiveCell()->widget()); }
    // True only when the list is editing, its cell editor is shown, and the dialog's current cell
    // (mRow, mColumn) is the one asked for.
    bool editing(int row, int column) const
    {
        return list()->isEditing() && cellEditor()->isVisible() && m_bays->mRow == row && m_bays->mColumn == column;
    }

    // Rows are set before showing, and waiting for exposure lets later clicks and grabs land on a
    // drawn window.
    void showWithRows(const QList<QStringList> &rows)
    {
        m_bays->types().setRows(rows);
        m_bays->showModal();
        QVERIFY(QTest::qWaitForWindowExposed(m_bays));
    }

    // cellRect is in the list's coordinates; taking away the viewport's top-left within the list
    // gives the viewport point. A null inside, (0, 0) included, means the cell's centre; otherwise
    // the point sits that far in from the cell's top-left.
    QPoint cellPoint(int row, int column, QPoint inside = {}) const
    {
        const QRect r = list()->cellRect(row, column);
        return (inside.isNull() ? r.center() : r.topLeft() + inside) - list()->viewport()->geometry().topLeft();
    }
    void clickCell(int row, int column)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cellPoint(row, column));
    }
    // Read 3 pixels in from the cell's top-left corner, clear of its text.
    QColor shownColour(const QImage &image, int row, int column) const
    {
        return image.pixelColor(cellPoint(row, column, QPoint(3, 3)));
    }
    QImage grabList() const { return list()->viewport()->grab().toImage(); }

private slots:
    void init()
    {
        m_data = std::make_unique<ScopedDataFolder>();
        QVERIFY(DataFolder::ensure().ok());
        // The dialog as the program reaches it from an editor over the same
        // host.
        m_host = std::make_unique<RecordingEditorHost>();
        m_bays = new UserPatchbays(m_host->userBays());
        m_host->onOpenUserBays = [this] { m_bays->OpenUserBays(); };
        m_host->onShowUserBays = [this] { m_bays->showModal(); };
        // A new-type request from the spacing panel's Save becomes offerPreset with the panel's
        // four values.
        m_host->onNewUserBay = [this](const QStringList &spacing) { m_bays->offerPreset(spacing); };
    }

    void cleanup()
    {
        // The dialog is deleted before the host whose types it was made over, and the data folder
        // goes last.
        delete m_bays;
        m_host.reset();
        m_data.reset();
    }

    void builtAsAModalDialogWithOneEmptyRow()
    {
        QVERIFY(m_bays->isHidden());
        QCOMPARE(m_bays->windowTitle(), "User Patchbays");
        QCOMPARE(m_bays->size(), QSize(537, 300));
        QCOMPARE(m_bays->minimumSize(), m_bays->maximumSize());
        QCOMPARE(m_bays->windowModality(), Qt::ApplicationModal);
        QVERIFY(!(m_bays->windowFlags() & Qt::WindowCloseButtonHint));
        const QRect available = QGuiApplication::screens().constFirst()->availableGeometry();
        // Worked through: with 1920 by 1040 available, the dialog sits at (691, 370), the integer
        // halves of 1383 and 740.
        QCOMPARE(m_bays->pos(), QPoint((available.width() - 537) / 2, (available.height() - 300) / 2));
        QCOMPARE(list()->ListCount(), 1);
        QCOMPARE(list()->ColumnAlignment(0), Align::Default);
        for (int column = 1; column < 5; ++column)
            QCOMPARE(list()->ColumnAlignment(column), Align::Centre);
        QCOMPARE(m_bays->BottonNew->text(), "New ");
        QCOMPARE(m_bays->ButtonOK->text(), "Save and Exit");
        QCOMPARE(m_bays->ButtonImport->toolTip(),
                 "Use this to import user.bay files from older versions of the program.");
        // No button is default or auto-default or takes focus, so no button holds the focus or
        // answers Return.
        for (QPushButton *button : m_bays->findChildren<QPushButton *>())
            QVERIFY(!button->isDefault() && !button->autoDefault() && button->focusPolicy() == Qt::NoFocus);
    }

    // A heading is drawn 4 pixels in from each edge of its column and cut
    // short when it is wider; the last column is narrower by the scroll bar
    // once the rows do not fit.
    void everyHeadingReadsWhole_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one row") << 1;
        QTest::newRow("scroll bar shown") << 40;
    }

    void everyHeadingReadsWhole()
    {
        QFETCH(int, rows);
        showWithRows(QList<QStringList>(rows, QStringList{"Studio", "7", "7", "48", "10"}));
        // One row leaves the scroll bar hidden; forty rows show it and narrow the last column.
        QCOMPARE(list()->verticalScrollBar()->isVisible(), rows > 1);
        LabelFont font = list()->labelFont();
        font.bold = true;
        const QFontMetrics metrics(font.toQFont());
        for (int column = 0; column < list()->ColumnCount(); ++column) {
            const QString heading = list()->Heading(column);
            // Measured in the list's label font made bold, each heading must fit the cell width
            // less 8, the 4 pixels kept at each side.
            QVERIFY2(metrics.horizontalAdvance(heading) <= list()->cellRect(0, column).width() - 8, qPrintable(heading));
        }
    }

    void keyTable_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("start"); // (row, column) as x, y
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("cleared"); // the start cell emptied; else no cell changes
        QTest::addColumn<bool>("edits");   // an editor opens on the end cell

        // message, cleared and edits default to false, so most rows give only the key, the start,
        // the handled flag and the end.
        const auto row = [](const char *name, int rows, QPoint start, const QString &typed, bool handled, QPoint end,
                            bool message = false, bool cleared = false, bool edits = false) {
            QTest::newRow(name) << rows << start << typed << handled << end << message << cleared << edits;
        };
        row("comma", 3, {1, 1}, ",", true, {1, 1}, true);
        row("backspace empties", 3, {2, 1}, key(8), true, {2, 1}, false, true);
        row("delete empties", 3, {2, 0}, key(127), true, {2, 0}, false, true);
        // Return opens an editor even in row 0, which a double-click does not.
        row("return edits row 0", 3, {3, 0}, key(13), true, {3, 0}, false, false, true);
        row("letter does nothing", 3, {1, 1}, "a", true, {1, 1});
        row("up", 3, {2, 2}, key(30), true, {2, 1});
        // Up in row 0 and down in the last row are left unhandled and move nothing, while left and
        // right stop at the end columns yet count as handled.
        row("up in row 0", 3, {2, 0}, key(30), false, {2, 0});
        row("down", 3, {1, 0}, key(31), true, {1, 1});
        row("down in the last row", 3, {1, 2}, key(31), false, {1, 2});
        row("left stops at column 0", 3, {0, 1}, key(28), true, {0, 1});
        row("right", 3, {3, 1}, key(29), true, {4, 1});
        row("right stops at column 4", 3, {4, 1}, key(29), true, {4, 1});
        row("escape is the window's", 3, {1, 1}, key(27), false, {1, 1});
        // The current cell past the last row, or no rows at all: inert.
        row("past the end: return", 3, {0, 3}, key(13), true, {0, 3});
        row("past the end: backspace", 3, {1, 5}, key(8), true, {1, 5});
        row("past the end: comma", 3, {0, 3}, ",", true, {0, 3});
        row("past the end: up", 3, {0, 3}, key(30), true, {0, 3});
        row("no rows: return", 0, {0, 0}, key(13), true, {0, 0});
    }

    void keyTable()
    {
        QFETCH(int, rows);
        QFETCH(QPoint, start);
        QFETCH(QString, typed);
        QFETCH(QPoint, end);
        QFETCH(bool, cleared);
        showWithRows(ThreeRows.mid(0, rows));
        MessageBoxScript boxes;
        // The start point holds the column in x and the row in y, and the current cell is set
        // straight into mRow and mColumn rather than by a click.
        m_bays->mRow = start.y();
        m_bays->mColumn = start.x();

        QTEST(list()->handlers.KeyDown(typed), "handled");
        QCOMPARE(QPoint(m_bays->mColumn, m_bays->mRow), end);
        QTEST(!boxes.texts().isEmpty(), "message");
        if (!boxes.texts().isEmpty())
            QCOMPARE(boxes.texts(), QStringList{CommaMessage});
        // Only the start cell may change, and only by being emptied; every other row stays as
        // shown.
        QList<QStringList> expected = ThreeRows.mid(0, rows);
        if (cleared)
            expected[start.y()][start.x()].clear();
        QCOMPARE(m_bays->types().rows(), expected);
        QTEST(editing(end.y(), end.x()), "edits");
    }

    void arrowsMoveTheBlueCellButNotTheSelectionThatDeleteRemoves()
    {
        showWithRows(ThreeRows);
        MessageBoxScript boxes;
        clickCell(2, 1);
        // Clicking row 2, column 1 makes it the current cell, read here as (column, row).
        QCOMPARE(QPoint(m_bays->mColumn, m_bays->mRow), QPoint(1, 2));
        QTest::keyClick(list(), Qt::Key_Up);
        QTest::keyClick(list(), Qt::Key_Right);
        // Up then Right moves the current cell to row 1, column 2, while the selected row,
        // ListIndex, stays 2.
        QCOMPARE(QPoint(m_bays->mColumn, m_bays->mRow), QPoint(2, 1));
        QCOMPARE(list()->ListIndex(), 2);

        // Only the current cell is drawn apart: the selected row is not.
        const QImage shown = grabList();
        QCOMPARE(shownColour(shown, 1, 2), QColor(0, 128, 255));
        QCOMPARE(shownColour(shown, 2, 1), QColor(242, 242, 242));
        QCOMPARE(shownColour(shown, 0, 0), QColor(242, 242, 242));

        // Delete removes the selected row 2, not the current cell's row 1, and leaves the current
        // cell where it was.
        QTest::mouseClick(m_bays->ButtonDelete, Qt::LeftButton);
        QCOMPARE(m_bays->types().rows(), ThreeRows.mid(0, 2));
        QCOMPARE(QPoint(m_bays->mColumn, m_bays->mRow), QPoint(2, 1));
        QTest::mouseClick(m_bays->ButtonDelete, Qt::LeftButton); // nothing selected now
        QCOMPARE(m_bays->types().rows(), ThreeRows.mid(0, 2));
        QVERIFY(boxes.texts().isEmpty());
    }

    void theCellEditorRefusesCommasAndLineEnds()
    {
        showWithRows(ThreeRows);
        MessageBoxScript boxes;
        clickCell(1, 0);
        QTest::keyClick(list(), Qt::Key_Return);
        QVERIFY(editing(1, 0));
        // The open editor's base is the current cell's blue.
        QCOMPARE(cellEditor()->palette().color(QPalette::Base), QColor(0, 128, 255));
        QCOMPARE(m_bays->mEditing, true);

        // The cursor goes to the end of "B" so that the refused comma can be seen not to join it.
        cellEditor()->end(false);
        QTest::keyClick(cellEditor(), Qt::Key_Comma);
        QCOMPARE(boxes.texts(), QStringList{CommaMessage});
        QVERIFY(editing(1, 0));
        QCOMPARE(cellEditor()->text(), "B");

        // A paste keeps its text, less the commas (refused) and line ends.
        cellEditor()->insert("ay,\n2\r\n");
        QCOMPARE(cellEditor()->text(), "Bay2");
        // One box for each refused comma, so the pressed comma and the pasted one make two.
        QCOMPARE(boxes.texts(), (QStringList{CommaMessage, CommaMessage}));
        QTest::keyClicks(cellEditor(), " x");
        QCOMPARE(cellEditor()->text(), "Bay2 x");

        QTest::keyClick(cellEditor(), Qt::Key_Return);
        QVERIFY(!list()->isEditing());
        QCOMPARE(m_bays->mEditing, false);
        QCOMPARE(list()->Cell(1, 0), "Bay2 x");
        // Once edited, a click in its selected row opens the cell again.
        QCOMPARE(list()->CellType(1, 0), CellTypeCode::Editable);
        clickCell(1, 0);
        QVERIFY(editing(1, 0));
        QTest::keyClick(cellEditor(), Qt::Key_Escape); // ends the edit, keeps the dialog
        QVERIFY(!list()->isEditing());
        QVERIFY(m_bays->isVisible());
    }

    // What the user types into a cell enters the types without blanks at its
    // ends, as reading "user.bay" gives it back: the list, the pop-up and the
    // applied spacing agree with the file, and saving again after reading it
    // back writes the same bytes.
    void aTypedCellEntersWithoutBlanksAtItsEnds_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("name, blanks inside kept") << 0 << "  Rack  A  " << "Rack  A";
        QTest::newRow("name of blanks alone") << 0 << "   " << "";
        QTest::newRow("height") << 1 << " 6 " << "6";
        QTest::newRow("width, blank after") << 2 << "6.5 " << "6.5";
        QTest::newRow("points") << 3 << " 24 " << "24";
        QTest::newRow("group spacing, blank before") << 4 << " 8" << "8";
    }

    void aTypedCellEntersWithoutBlanksAtItsEnds()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ContainerControl1 e(*m_host);
        e.open();
        e.ensureSpacingDropdown();
        QStringList expected{"Rack", "7", "7", "24", "10"};
        showWithRows({expected});
        // The expected row is the shown one with only the edited column replaced by its trimmed
        // text; for example, "  Rack  A  " in column 0 gives "Rack  A".
        expected[column] = kept;

        clickCell(0, column);
        QTest::keyClick(list(), Qt::Key_Return);
        // Selecting all makes the typing replace the cell's text rather than add to it.
        cellEditor()->selectAll();
        QTest::keyClicks(cellEditor(), typed);
        QTest::keyClick(cellEditor(), Qt::Key_Return);
        QCOMPARE(m_bays->types().rows(), QList<QStringList>{expected});
        QCOMPARE(list()->Cell(0, column), kept);

        // Kept unsaved, the type is listed and applied as it stands.
        QTest::mouseClick(m_bays->ButtonCancel, Qt::LeftButton);
        QCOMPARE(popupEntries(e.UserBayCombo), QStringList{expected[0]});
        e.UserBayCombo->setListIndex(0);
        // Apply writes the chosen type's four values into the document's settings row, read back
        // below field by field.
        e.ToolButtonSmallApply_MouseUp(0, 0);
        const int settings = PatchbayBlock::settingsRow(e.CurrentValueRows);
        QStringList applied;
        for (int field : {PatchbayBlock::Height, PatchbayBlock::Width, PatchbayBlock::Points,
                          PatchbayBlock::GroupSpacing})
            applied << e.document().Cell(settings, field);
        QCOMPARE(applied, expected.mid(1));

        m_bays->showModal();
        QTest::mouseClick(m_bays->ButtonOK, Qt::LeftButton);
        const QByteArray saved = contents(DataFolder::filePath("user.bay"));
        // One line, the five cells joined by commas; for the name row it is "Rack  A,7,7,24,10"
        // and a line end.
        QCOMPARE(saved, expected.join(',').toUtf8() + '\n');
        QVERIFY(m_bays->SaveUserBays()); // what was read back
        QCOMPARE(contents(DataFolder::filePath("user.bay")), saved);
    }

    void doubleClickEditsAnyRowButTheFirst()
    {
        showWithRows(ThreeRows);
        // A double-click in row 0 opens nothing; in row 2 it edits the cell clicked.
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cellPoint(0, 2));
        QVERIFY(!list()->isEditing());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cellPoint(2, 3));
        QVERIFY(editing(2, 3));
        QTest::keyClick(cellEditor(), Qt::Key_Return);

        // With the current cell's row deleted, a double-click below the rows
        // opens nothing.
        QTest::mouseClick(m_bays->ButtonDelete, Qt::LeftButton);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cellPoint(2, 3));
        QVERIFY(!list()->isEditing());
    }

    void newAppendsARowAndEditsItsName()
    {
        showWithRows(ThreeRows.mid(0, 1));
        // The current column is moved away from the name so that New can be seen to edit column 0
        // all the same.
        m_bays->mColumn = 3;
        QTest::mouseClick(m_bays->BottonNew, Qt::LeftButton);
        QVERIFY(editing(1, 0));
        QTest::keyClicks(cellEditor(), "Rack");
        // The next row commits the name typed so far.
        QTest::mouseClick(m_bays->BottonNew, Qt::LeftButton);
        QVERIFY(editing(2, 0));
        QCOMPARE(m_bays->types().rows(),
                 (QList<QStringList>{ThreeRows[0], {"Rack", "", "", "", ""}, QStringList(5, QString())}));
    }

    void saveAndExitWritesTheOpenEditAndCloses()
    {
        ContainerControl1 e(*m_host);
        e.ensureSpacingDropdown();
        showWithRows(ThreeRows.mid(0, 1));
        QTest::mouseClick(m_bays->BottonNew, Qt::LeftButton);
        QTest::keyClicks(cellEditor(), "Rack");

        // Save and Exit commits the open "Rack" edit before writing, hides, refills the pop-up and
        // leaves the panel showing the first type's values.
        QTest::mouseClick(m_bays->ButtonOK, Qt::LeftButton);
        QCOMPARE(contents(DataFolder::filePath("user.bay")), QByteArray("A,1,2,30,4\nRack,,,,\n"));
        QVERIFY(m_bays->isHidden());
        QCOMPARE(popupEntries(e.UserBayCombo), (QStringList{"A", "Rack"}));
        QCOMPARE(fields(e), (QStringList{"1", "2", "30", "4"}));
    }

    void failedSaveKeepsTheDialogAndItsRows()
    {
        MessageBoxScript boxes;
        const QString user = DataFolder::filePath("user.bay");
        QVERIFY(QFile::remove(user));
        QVERIFY(QDir().mkpath(user + "/keep")); // cannot be replaced by a file
        showWithRows(ThreeRows);
        clickCell(0, 0);
        QTest::keyClick(list(), Qt::Key_Return);
        QTest::keyClicks(cellEditor(), "Typed");

        // The open edit is committed into the row even though the save fails, and the dialog keeps
        // all three rows.
        QTest::mouseClick(m_bays->ButtonOK, Qt::LeftButton);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts().constFirst().startsWith("The patchbay types could not be saved.\n" + user + ": "));
        QVERIFY(m_bays->isVisible());
        QCOMPARE(m_bays->types().row(0)->value(0), "Typed");
        QCOMPARE(list()->ListCount(), 3);
    }

    // On a full disk "Save and Exit" fails as any failed save does: the box
    // says so, the dialog stays with the new type unsaved, and neither
    // "user.bay" nor its backup changes.
    void saveOnAFullDiskIsToldAndKeepsTheDialog()
    {
        // A small scratch filesystem; where one cannot be made, the test is skipped and the reason
        // is given.
        ScratchFileSystem disk(QStringLiteral("tmpfs"), 1);
        if (disk.root().isEmpty())
            QSKIP(qPrintable(disk.why()));
        const ScopedDataFolder data(disk.root() + QStringLiteral("/Ombix"));
        QVERIFY(DataFolder::ensure().ok());
        const QByteArray saved("A,1,2,30,4\n");
        writeFile(DataFolder::filePath("user.bay"), saved);
        writeFile(DataFolder::filePath("userbackup.bay"), saved);
        // Both files are written before the disk is filled, so they exist when the save meets the
        // full disk.
        QVERIFY(disk.fillUp());
        MessageBoxScript boxes;
        showWithRows(ThreeRows.mid(0, 1));
        QTest::mouseClick(m_bays->BottonNew, Qt::LeftButton);
        QTest::keyClicks(cellEditor(), "Rack");

        QTest::mouseClick(m_bays->ButtonOK, Qt::LeftButton);
        const QString told = "The patchbay types could not be saved.\n" + DataFolder::filePath("user.bay") + ": ";
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().constFirst().startsWith(told), qPrintable(boxes.texts().constFirst()));
        // The box gives a reason after the fixed text and path.
        QVERIFY(boxes.texts().constFirst().size() > told.size());
        QVERIFY(m_bays->isVisible());
        QCOMPARE(m_bays->types().rows(), (QList<QStringList>{ThreeRows[0], {"Rack", "", "", "", ""}}));
        // Only the two files are in the folder, hidden ones included: the failed save leaves
        // nothing else behind.
        QCOMPARE(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"user.bay", "userbackup.bay"}));
        QCOMPARE(contents(DataFolder::filePath("user.bay")), saved);
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), saved);
    }

    void cancelAndEscapeKeepTheRowsAndRefillThePopupQuietly_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelAndEscapeKeepTheRowsAndRefillThePopupQuietly()
    {
        QFETCH(bool, byEscape);
        writeFile(DataFolder::filePath("user.bay"), "A,1,2,30,4\nB,5,6,40,8\nC,7,7,48,\n");
        ContainerControl1 e(*m_host);
        e.ensureSpacingDropdown();
        m_bays->OpenUserBays();
        m_bays->showModal();
        // A height typed by hand shows that neither Cancel nor Escape applies a type to the panel.
        e.TextFieldHeight->setText("9");
        int changes = 0;
        const auto change = e.UserBayCombo->handlers.Change;
        // The pop-up's Change handler is wrapped so that it counts calls and still runs the
        // original; refilling the pop-up must not call it.
        e.UserBayCombo->handlers.Change = [&] { ++changes; change(); };

        // Row B is selected and deleted, so row C moves up to row 1, which is then opened and
        // typed into.
        clickCell(1, 0);
        QTest::mouseClick(m_bays->ButtonDelete, Qt::LeftButton);
        clickCell(1, 0);
        QTest::keyClick(list(), Qt::Key_Return);
        QTest::keyClicks(cellEditor(), "Z");
        if (byEscape) {
            // The first Escape ends the edit as it was; the second hides.
            QTest::keyClick(cellEditor(), Qt::Key_Escape);
            QVERIFY(m_bays->isVisible());
            QTest::keyClick(list(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(m_bays->ButtonCancel, Qt::LeftButton);
        }

        QVERIFY(m_bays->isHidden());
        // Cancel keeps the "Z" typed into the open edit; the first Escape drops it and leaves "C".
        const QString kept = byEscape ? "C" : "Z";
        QCOMPARE(m_bays->types().rows(), (QList<QStringList>{ThreeRows[0], {kept, "7", "7", "48", ""}}));
        QCOMPARE(popupEntries(e.UserBayCombo), (QStringList{"A", kept}));
        // The pop-up is refilled from the unsaved rows but nothing is chosen, no change is fired,
        // the panel keeps its "9", and the file is untouched.
        QCOMPARE(e.UserBayCombo->ListIndex(), -1);
        QCOMPARE(changes, 0);
        QCOMPARE(fields(e), (QStringList{"9", "2", "30", "4"}));
        QCOMPARE(contents(DataFolder::filePath("user.bay")), QByteArray("A,1,2,30,4\nB,5,6,40,8\nC,7,7,48,\n"));
        // Entry 1 is row 1 again.
        e.UserBayCombo->setListIndex(1);
        // Entry 1 now gives the moved C type's values, not the file's B row.
        QCOMPARE(fields(e), (QStringList{"7", "7", "48", ""}));
    }

    void spacingSaveOffersANewRowThatSaveAndExitStores()
    {
        ContainerControl1 e(*m_host);
        e.open(); // reads the empty "user.bay"
        e.ensureSpacingDropdown();
        m_bays->mColumn = 2;
        const auto setSpacing = [&](const QStringList &values) {
            e.TextFieldHeight->setText(values[0]);
            e.TextFieldWidth->setText(values[1]);
            e.TextFieldPoints->setText(values[2]);
            e.TextFieldGaps->setText(values[3]);
        };

        setSpacing({"6", "6.5", "40", ""});
        // The panel's Save offers its four values as a new row with an empty name, through the
        // new-type request wired in init.
        e.ToolButtonSmallSave_MouseUp(0, 0);
        QVERIFY(m_bays->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(m_bays));
        QCOMPARE(m_bays->types().rows(), (QList<QStringList>{{"", "6", "6.5", "40", ""}}));
        // The name opens for typing; the blue cell keeps its column.
        QVERIFY(list()->isEditing());
        QCOMPARE(QPoint(m_bays->mColumn, m_bays->mRow), QPoint(2, 0));
        QTest::keyClicks(cellEditor(), "One");
        // Cancel writes nothing, yet the offered row, named "One", stays in the list for the next
        // save.
        QTest::mouseClick(m_bays->ButtonCancel, Qt::LeftButton);
        QCOMPARE(contents(DataFolder::filePath("user.bay")), QByteArray());

        setSpacing({"5", "7", "48", "10"});
        e.ToolButtonSmallSave_MouseUp(0, 0);
        QTest::keyClicks(cellEditor(), "Two");
        QTest::mouseClick(m_bays->ButtonOK, Qt::LeftButton);
        // The row kept from the cancelled offer is saved with the new one, in the order they were
        // offered.
        QCOMPARE(contents(DataFolder::filePath("user.bay")), QByteArray("One,6,6.5,40,\nTwo,5,7,48,10\n"));
        QCOMPARE(popupEntries(e.UserBayCombo), (QStringList{"One", "Two"}));
    }

    void spacingEditReadsTheFileThenShowsTheDialog()
    {
        ContainerControl1 e(*m_host);
        writeFile(DataFolder::filePath("user.bay"), "Bay A,5,6,30,2\n");
        e.open(); // leaves the first built-in type chosen
        e.ensureSpacingDropdown();
        // An unsaved change that the Edit button's read of the file replaces.
        m_bays->types().setCell(0, 0, "unsaved");
        QCOMPARE(e.SystemBayCombo->ListIndex(), 0);

        // Edit reads the file, applies the first user type to the panel, clears the built-in
        // choice and then shows the dialog.
        e.ToolButtonSmallEdit_MouseUp(0, 0);
        QVERIFY(m_bays->isVisible());
        QCOMPARE(m_bays->types().rows(), (QList<QStringList>{{"Bay A", "5", "6", "30", "2"}}));
        QCOMPARE(fields(e), (QStringList{"5", "6", "30", "2"}));
        QCOMPARE(e.SystemBayCombo->ListIndex(), -1);

        // Without the file the dialog still opens, with the rows it holds.
        m_bays->ButtonCancel_Action();
        QVERIFY(QFile::remove(DataFolder::filePath("user.bay")));
        MessageBoxScript boxes;
        e.ToolButtonSmallEdit_MouseUp(0, 0);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(m_bays->isVisible());
        QCOMPARE(m_bays->types().row(0)->value(0), "Bay A");
    }
};

QTEST_MAIN(TestUserPatchbaysDialog)
#include "tst_UserPatchbaysDialog.moc"
