/*
 * Tests how the two label strips paint their cells through their background handlers. A cell's
 * fill comes from the first colour row of its strip's block in the document, or the selection
 * colour for the current cell or a Shift range. The handler also sets the text colour against that
 * fill and, as a side effect, sets the pictures on the toolbar and colour buttons. Each test opens
 * an editor in init and closes it in cleanup, writes codes into the document and sets selection
 * fields directly. It then either grabs a whole strip widget or calls a handler on a small image
 * through paintCell. Painting is also checked to leave the document, the undo level and a valid
 * current column unchanged.
 */
#include "CurrentCellProbe.h"
#include "OpenedEditorTest.h"

#include "editor/strips/LabelColours.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/PlainList.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/Graphics.h"
#include "project/PatchbayBlock.h"

#include <QImage>
#include <QPainter>
#include <QSet>

using ListboxModule::ListboxClass;
using ListboxModule::ListboxMergable;

namespace {

// Pixels are compared exactly with these. NearWhite is the text colour expected on red and on the
// selection colour, and Black on the lighter fills. Because it differs from White by one step, a
// white fill is never counted as text.
const QColor White(255, 255, 255);
const QColor SelectedColour(0, 128, 255);
const QColor Orange(251, 176, 59);
const QColor Blue(41, 171, 226);
const QColor Black(0, 0, 0);
const QColor NearWhite(255, 255, 254);

// What one call of a strip's background handler leaves behind.
struct PaintedCell {
    // Mirrors the handler's return. When it is false the handler left the cell to the grid: the
    // image keeps its prefill and the fore colour stays as preset (see
    // currentColumnPastThePointsIsReset).
    bool result = false;
    QColor pixel; // the middle of the cell
    QColor fore;  // the colour the grid picks the text colour against
};

using Cell = std::pair<int, int>; // row, column

// "0:3 1:4": cells as row:column.
QSet<Cell> cellsOf(const QString &text)
{
    // Each blank-separated part is read as row:column, so "0:3 0:4" gives {(0,3), (0,4)}.
    // SkipEmptyParts turns "" into an empty set, which the data rows use for "nothing selected".
    QSet<Cell> cells;
    for (const QString &cell : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList rc = cell.split(QLatin1Char(':'));
        cells.insert(Cell(rc.at(0).toInt(), rc.at(1).toInt()));
    }
    return cells;
}

} // namespace

// Strip numbers are 1 for the upper strip (GridList) and 2 for the lower one (GridList2), matching
// PatchbayBlock's stripNumber.
class TestLabelCellPainter : public OpenedEditorTest {
    Q_OBJECT

    ListboxMergable *strip(int number) const { return number == 1 ? m_editor->GridList : m_editor->GridList2; }

    // Lets tests address document rows by attribute, strip and row within the strip. The layout
    // comes from the editor's CurrentValueRows, so no raw row numbers are needed.
    int blockRow(int attribute, int stripNumber, int stripRow) const
    {
        return PatchbayBlock::row(m_editor->CurrentValueRows, attribute, stripNumber, stripRow);
    }

    // Writes only stripRow 0 of the ColourCode block, the colour row that colourCodeFillsItsColumn
    // shows deciding both text rows' fill.
    void setColourCode(int stripNumber, int column, const QString &code)
    {
        m_editor->document().setCell(blockRow(PatchbayBlock::ColourCode, stripNumber, 0), column, code);
    }

    // The image is prefilled with (1,2,3) so an untouched centre pixel shows the handler drew
    // nothing. The fore colour is preset to (9,9,9) so the test can see whether the handler
    // replaced it. Pixel (10,10) is the middle of the 20×20 image.
    PaintedCell paintCell(int stripNumber, int row, int column)
    {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        QPainter painter(&image);
        Graphics g(&painter, image.rect());
        const QColor gridBackground(9, 9, 9);
        g.setForeColor(gridBackground);
        PaintedCell cell;
        cell.result = stripNumber == 1 ? m_editor->GridList_CellBackgroundPaint(g, row, column, false)
                                       : m_editor->GridList2_CellBackgroundPaint(g, row, column, false);
        cell.fore = g.ForeColor();
        // The painter is ended before the pixel is read so every drawing call has reached the
        // image.
        painter.end();
        cell.pixel = image.pixelColor(10, 10);
        return cell;
    }

    // Converting to RGB32 means pixels are read in one fixed format whatever format the grab
    // returns.
    static QImage shot(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Samples one pixel at the centre of the strip's cell rectangle; the tests that use it leave
    // those cells without text.
    QColor cellColour(int stripNumber, const QImage &image, int row, int column) const
    {
        return image.pixelColor(strip(stripNumber)->cellRect(row, column).center());
    }

    // Gives the colour buttons and the Bold, Draw and Merge buttons a known backdrop. A later
    // compare then tells whether painting set a button (a real picture) or left it ("marker").
    // ensureColourPalette comes first so colourButtons has buttons to mark.
    void markToolbar(const QString &picture)
    {
        m_editor->ensureColourPalette();
        for (PictureButton *b : m_editor->colourButtons())
            b->setBackdrop(picture);
        m_editor->ToolButtonBold->setBackdrop(picture);
        m_editor->ToolButtonDraw->setBackdrop(picture);
        m_editor->ToolButtonMerge->setBackdrop(picture);
    }

private slots:
    // Every test starts on a freshly opened editor, so codes and selection fields from one test
    // never reach the next.
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    // Codes "0" to "6" give a fill and the colour that contrasts with it. Anything else, including
    // "7", a letter, an empty cell or "3 " with a trailing blank, paints white with black text.
    void colourCodeFillsItsColumn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("text");
        QTest::newRow("0 White") << "0" << White << Black;
        QTest::newRow("1 Yellow") << "1" << QColor(252, 238, 33) << Black;
        QTest::newRow("2 Orange") << "2" << Orange << Black;
        QTest::newRow("3 Green") << "3" << QColor(140, 198, 63) << Black;
        QTest::newRow("4 Blue") << "4" << Blue << Black;
        QTest::newRow("5 Purple") << "5" << QColor(128, 128, 192) << Black;
        QTest::newRow("6 Red") << "6" << QColor(255, 0, 0) << NearWhite;
        QTest::newRow("7 is no code") << "7" << White << Black;
        QTest::newRow("a letter") << "a" << White << Black;
        QTest::newRow("empty") << "" << White << Black;
        QTest::newRow("code with a blank") << "3 " << White << Black;
    }

    void colourCodeFillsItsColumn()
    {
        QFETCH(QString, code);
        QFETCH(QColor, fill);
        QFETCH(QColor, text);

        // Both strips get the code at column 5. Their second colour row gets "5" (Purple) there,
        // so a fill taken from the wrong row would show.
        for (int s : {1, 2}) {
            setColourCode(s, 5, code);
            // The second colour row of a strip is not what the strip shows.
            m_editor->document().setCell(blockRow(PatchbayBlock::ColourCode, s, 1), 5, QStringLiteral("5"));
        }
        // Both text rows of a strip take the fill, and columns 4 and 6 must stay white, so a code
        // colours exactly its own column.
        for (int s : {1, 2}) {
            const QImage image = shot(strip(s));
            for (int row : {0, 1}) {
                QCOMPARE(cellColour(s, image, row, 5), fill);
                QCOMPARE(cellColour(s, image, row, 4), White);
                QCOMPARE(cellColour(s, image, row, 6), White);
            }
            // Calls the handler directly to read the fore colour it leaves. The grid picks the
            // text colour against that, here through ContrastingColor: e.g. red gives NearWhite.
            const PaintedCell cell = paintCell(s, 0, 5);
            QVERIFY(cell.result);
            QCOMPARE(cell.fore, fill);
            QCOMPARE(ListboxClass::ContrastingColor(cell.fore), text);
        }
        // codeOf yields a value exactly when the code paints a colour, plus "0", which is a real
        // code whose colour is white; "7", "a", "" and "3 " yield none.
        QCOMPARE(LabelColours::codeOf(code).has_value(), fill != White || code == QLatin1String("0"));
    }

    void coloursReachOnlyAsFarAsTheTypedPoints()
    {
        // Columns up to Points + 1 take their code; past them, and past the
        // value grid's last column, a cell stays white without failing.
        m_editor->TextFieldPoints->setText(QStringLiteral("10"));
        for (int column : {11, 12})
            setColourCode(1, column, QStringLiteral("4"));
        QCOMPARE(paintCell(1, 0, 11).pixel, Blue);
        QCOMPARE(paintCell(1, 0, 12).pixel, White);

        m_editor->TextFieldPoints->setText(QStringLiteral("60"));
        const PaintedCell past = paintCell(1, 1, 55);
        QVERIFY(past.result);
        QCOMPARE(past.pixel, White);
    }

    void selection_data()
    {
        // gridSelected names the strip holding the selection (0 for none), and shift 1 turns on a
        // range. rowsSelected 2 extends the range to both rows, mRow/mColumn choose the current
        // cell, and from/to are the range's columns as text.
        QTest::addColumn<int>("gridSelected");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("rowsSelected");
        QTest::addColumn<int>("mRow");
        QTest::addColumn<int>("mColumn");
        QTest::addColumn<QString>("from"); // TextColumn
        QTest::addColumn<QString>("to");   // TextColumn1
        QTest::addColumn<QString>("upper"); // cells in the selection colour
        QTest::addColumn<QString>("lower");

        QTest::newRow("current cell, upper strip") << 1 << 0 << 0 << 1 << 4 << "" << "" << "1:4" << "";
        QTest::newRow("current cell, lower strip") << 2 << 0 << 0 << 0 << 2 << "" << "" << "" << "0:2";
        QTest::newRow("no strip used yet") << 0 << 0 << 0 << 0 << 0 << "" << "" << "" << "";
        // With shift 1 the current cell at column 9 is not painted: the range alone is. So "range
        // in one row" lists 0:3 to 0:5 and no 0:9, and "range in both rows" lists six cells in the
        // lower strip. A range whose end is left of its start ("5" to "3"), or with rowsSelected
        // 0, paints nothing.
        QTest::newRow("range in one row") << 1 << 1 << 1 << 0 << 9 << "3" << "5" << "0:3 0:4 0:5" << "";
        QTest::newRow("range in both rows") << 2 << 1 << 2 << 1 << 9 << "2" << "4" << ""
                                            << "0:2 0:3 0:4 1:2 1:3 1:4";
        QTest::newRow("range of one cell") << 1 << 1 << 1 << 1 << 9 << "6" << "6" << "1:6" << "";
        QTest::newRow("Shift-click left of the anchor") << 1 << 1 << 1 << 0 << 9 << "5" << "3" << "" << "";
        QTest::newRow("no rows selected") << 1 << 1 << 0 << 0 << 9 << "3" << "5" << "" << "";
    }

    void selection()
    {
        QFETCH(int, gridSelected);
        QFETCH(int, shift);
        QFETCH(int, rowsSelected);
        QFETCH(int, mRow);
        QFETCH(int, mColumn);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, upper);
        QFETCH(QString, lower);

        // Column 4 is orange in both strips: a selection covers the colour,
        // the other strip keeps it.
        setColourCode(1, 4, QStringLiteral("2"));
        setColourCode(2, 4, QStringLiteral("2"));
        // Selection state is written straight into the fields instead of being clicked, so each
        // data row sets exactly the state it names.
        ContainerControl1 &e = *m_editor;
        e.GridSelected = gridSelected;
        e.shift = shift;
        e.RowsSelected = rowsSelected;
        e.chooseCurrentCell(mRow, mColumn);
        // Called before TextColumn and TextColumn1 are written, as in every test here that sets
        // them.
        e.ensureDebugPanel();
        e.TextColumn->setText(from);
        e.TextColumn1->setText(to);

        // Indexed by strip number - 1: the upper strip's expected cells, then the lower strip's.
        const QSet<Cell> selected[] = {cellsOf(upper), cellsOf(lower)};
        for (int s : {1, 2}) {
            const QImage image = shot(strip(s));
            for (int row : {0, 1}) {
                // Columns 0 to 10 cover every range, the orange column 4 and the current column 9.
                for (int column = 0; column <= 10; ++column) {
                    const QColor expected = selected[s - 1].contains(Cell(row, column)) ? SelectedColour
                                            : column == 4                                   ? Orange
                                                                                            : White;
                    // QFAIL with the strip and cell in the message, so a failure names the cell
                    // instead of just two colours.
                    if (cellColour(s, image, row, column) != expected)
                        QFAIL(qPrintable(QStringLiteral("strip %1, cell %2:%3").arg(s).arg(row).arg(column)));
                }
            }
        }
    }

    void bandUnderTheTextRows_data()
    {
        // Rows 2 and 3 lie below the two text rows. Row 2 of the selected strip is white while the
        // same row of the other strip shows the column's blue. Row 3 takes the selection colour
        // when the range covers both rows, and row 3 of the other strip takes no colour.
        QTest::addColumn<int>("stripNumber");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rowsSelected");
        QTest::addColumn<QColor>("expected");
        // Column 4 is blue in both strips; the upper one holds the current
        // cell and a range over both rows that covers column 4.
        QTest::newRow("row 2 of the selected strip") << 1 << 2 << 2 << White;
        QTest::newRow("row 2 of the other strip") << 2 << 2 << 2 << Blue;
        QTest::newRow("row 1 in the range") << 1 << 1 << 2 << SelectedColour;
        QTest::newRow("row 3, range over both rows") << 1 << 3 << 2 << SelectedColour;
        QTest::newRow("row 3 takes no colour") << 2 << 3 << 2 << White;
    }

    void bandUnderTheTextRows()
    {
        QFETCH(int, stripNumber);
        QFETCH(int, row);
        QFETCH(int, rowsSelected);
        QFETCH(QColor, expected);

        setColourCode(1, 4, QStringLiteral("4"));
        setColourCode(2, 4, QStringLiteral("4"));
        ContainerControl1 &e = *m_editor;
        e.GridSelected = 1;
        e.shift = 1;
        e.RowsSelected = rowsSelected;
        e.ensureDebugPanel();
        e.TextColumn->setText(QStringLiteral("3"));
        e.TextColumn1->setText(QStringLiteral("5"));
        // The handler is called directly with rows 2 and 3, which shot and cellColour never
        // sample.
        const PaintedCell cell = paintCell(stripNumber, row, 4);
        QVERIFY(cell.result);
        QCOMPARE(cell.pixel, expected);
        // Fore must equal the painted pixel, so text drawn on any of these rows contrasts with the
        // band under it.
        QCOMPARE(cell.fore, expected);
    }

    void textColourFollowsTheCell_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("notText");
        // Column 2 red, 3 blue, 6 the current cell.
        QTest::newRow("on red") << 2 << NearWhite << Black;
        QTest::newRow("on blue") << 3 << Black << NearWhite;
        QTest::newRow("on the selection") << 6 << NearWhite << Black;
        QTest::newRow("on white") << 8 << Black << NearWhite;
    }

    void textColourFollowsTheCell()
    {
        QFETCH(int, column);
        QFETCH(QColor, text);
        QFETCH(QColor, notText);

        ListboxMergable *s = m_editor->GridList;
        // Large bold "MW" puts plenty of text pixels into the cell, so the text colour is sure to
        // appear among them.
        s->setTextSize(20);
        s->setCellBold(0, column, true);
        s->setCell(0, column, QStringLiteral("MW"));
        setColourCode(1, 2, QStringLiteral("6"));
        setColourCode(1, 3, QStringLiteral("4"));
        m_editor->GridSelected = 1;
        m_editor->chooseCurrentCell(0, 6);

        const QImage image = shot(s);
        const QRect cell = s->cellRect(0, column);
        // Gathers every pixel inside the cell. The expected text colour must be among them and the
        // other one must not, whatever the glyphs' antialiasing adds.
        QSet<QRgb> colours;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.contains(text.rgb()));
        QVERIFY(!colours.contains(notText.rgb()));
    }

    void toolbarShowsTheCurrentCell_data()
    {
        // The pictures follow the painted strip's cell at the current cell's position (row 1,
        // column 6), even when GridSelected names the other strip or none. A span "1" presses
        // Merge and "2" does not. A border that is neither Default nor Thick leaves Draw untouched
        // ("marker").
        QTest::addColumn<int>("stripNumber"); // the strip painted
        QTest::addColumn<int>("gridSelected");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("border");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("boldPicture");
        QTest::addColumn<QString>("drawPicture");
        QTest::addColumn<QString>("mergePicture");

        QTest::newRow("plain cell") << 1 << 1 << false << int(BorderCode::Default) << ""
                                    << "ButtonBold" << "ButtonLine" << "ButtonCenter";
        QTest::newRow("bold, drawn line, merged pair") << 1 << 1 << true << int(BorderCode::Thick) << "2"
                                                       << "ButtonBoldDown" << "ButtonLineDown" << "ButtonCenter";
        QTest::newRow("pair from an old file") << 1 << 1 << false << int(BorderCode::Default) << "1"
                                               << "ButtonBold" << "ButtonLine" << "ButtonCenterDown";
        QTest::newRow("other border code") << 1 << 1 << false << int(BorderCode::Thin) << ""
                                           << "ButtonBold" << "marker" << "ButtonCenter";
        QTest::newRow("lower strip, its own cell") << 2 << 2 << true << int(BorderCode::Thick) << "1"
                                                   << "ButtonBoldDown" << "ButtonLineDown" << "ButtonCenterDown";
        QTest::newRow("the strip that is not selected") << 2 << 1 << false << int(BorderCode::Default) << ""
                                                        << "ButtonBold" << "ButtonLine" << "ButtonCenter";
        QTest::newRow("no strip used yet") << 1 << 0 << true << int(BorderCode::Thick) << "1"
                                           << "ButtonBoldDown" << "ButtonLineDown" << "ButtonCenterDown";
    }

    void toolbarShowsTheCurrentCell()
    {
        QFETCH(int, stripNumber);
        QFETCH(int, gridSelected);
        QFETCH(bool, bold);
        QFETCH(int, border);
        QFETCH(QString, span);
        QFETCH(QString, boldPicture);
        QFETCH(QString, drawPicture);
        QFETCH(QString, mergePicture);

        ContainerControl1 &e = *m_editor;
        e.GridSelected = gridSelected;
        e.chooseCurrentCell(1, 6);
        // The other strip holds the opposite state at the same cell, so a
        // read from the wrong strip shows.
        const int other = 3 - stripNumber;
        strip(stripNumber)->setCellBold(1, 6, bold);
        strip(other)->setCellBold(1, 6, !bold);
        strip(stripNumber)->setCellBorderLeft(1, 6, border);
        strip(other)->setCellBorderLeft(1, 6, border == BorderCode::Thick ? BorderCode::Default : BorderCode::Thick);
        // So do the other strip's span and the span of the row above.
        const QString otherSpan = span == QLatin1String("1") ? QString() : QStringLiteral("1");
        e.document().setCell(blockRow(PatchbayBlock::MergeSpan, stripNumber, 1), 6, span);
        e.document().setCell(blockRow(PatchbayBlock::MergeSpan, other, 1), 6, otherSpan);
        e.document().setCell(blockRow(PatchbayBlock::MergeSpan, stripNumber, 0), 6, otherSpan);
        markToolbar(QStringLiteral("marker"));

        // Any cell of the strip sets them, not only the current one.
        QVERIFY(paintCell(stripNumber, 0, 20).result);
        QCOMPARE(e.ToolButtonBold->Backdrop(), boldPicture);
        QCOMPARE(e.ToolButtonDraw->Backdrop(), drawPicture);
        QCOMPARE(e.ToolButtonMerge->Backdrop(), mergePicture);
    }

    void colourButtonsShowTheCurrentCellsCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("column"); // the cell painted; the current one is 6
        // With pressed 0 to 6 that button shows PictureSet + "Down" and the rest their plain set.
        // -1 leaves every button plain, as for an empty code or "9", and -2 leaves all of them at
        // "marker".
        QTest::addColumn<int>("pressed"); // -1 none pressed, -2 untouched

        QTest::newRow("Blue") << "4" << 0 << 6 << 4;
        QTest::newRow("White") << "0" << 0 << 6 << 0;
        QTest::newRow("Red") << "6" << 0 << 6 << 6;
        QTest::newRow("no code") << "" << 0 << 6 << -1;
        QTest::newRow("not a code") << "9" << 0 << 6 << -1;
        QTest::newRow("another cell painted") << "4" << 0 << 7 << -2;
        QTest::newRow("multi-selection") << "4" << 1 << 6 << -2;
    }

    void colourButtonsShowTheCurrentCellsCode()
    {
        QFETCH(QString, code);
        QFETCH(int, shift);
        QFETCH(int, column);
        QFETCH(int, pressed);

        ContainerControl1 &e = *m_editor;
        // The lower strip holds the current cell (0,6). The range 6 to 7 only counts in the
        // multi-selection row, where shift is 1.
        e.GridSelected = 2;
        e.shift = shift;
        e.RowsSelected = 1;
        e.chooseCurrentCell(0, 6);
        e.ensureDebugPanel();
        e.TextColumn->setText(QStringLiteral("6"));
        e.TextColumn1->setText(QStringLiteral("7"));
        setColourCode(2, 6, code);
        // The upper strip's code at that column is not the lower strip's.
        setColourCode(1, 6, QStringLiteral("1"));
        markToolbar(QStringLiteral("marker"));

        const PaintedCell cell = paintCell(2, 0, column);
        // Without shift only column 6 is selected. With shift 1 the range 6 to 7 also selects the
        // painted column 7.
        QCOMPARE(cell.pixel, column == 6 || shift == 1 ? SelectedColour : White);
        const auto buttons = e.colourButtons();
        // One button per colour code, in code order, so the button at index c stands for code c.
        for (int c = 0; c < LabelColours::Count; ++c) {
            PictureButton *b = buttons.at(size_t(c));
            const QString expected = pressed == -2  ? QStringLiteral("marker")
                                     : pressed == c ? b->PictureSet() + QStringLiteral("Down")
                                                    : b->PictureSet();
            QCOMPARE(b->Backdrop(), expected);
        }
    }

    void currentColumnPastThePointsIsReset()
    {
        ContainerControl1 &e = *m_editor;
        // Current column 10 while Points is first set to 10: a column equal to Points is still
        // valid.
        e.GridSelected = 1;
        e.chooseCurrentCell(0, 10);
        setColourCode(1, 0, QStringLiteral("4"));

        // At Points the cell is painted as usual.
        e.TextFieldPoints->setText(QStringLiteral("10"));
        QVERIFY(paintCell(1, 0, 3).result);
        QCOMPARE(currentColumn(e), 10);

        // Below it the first cell painted leaves the cell to the grid and
        // changes no button; the next one sees column 0.
        e.TextFieldPoints->setText(QStringLiteral("9"));
        markToolbar(QStringLiteral("marker"));
        const PaintedCell first = paintCell(1, 0, 3);
        QVERIFY(!first.result);
        QCOMPARE(first.fore, QColor(9, 9, 9));
        QCOMPARE(first.pixel, QColor(1, 2, 3));
        QCOMPARE(currentColumn(e), 0);
        QCOMPARE(e.ToolButtonBold->Backdrop(), QStringLiteral("marker"));
        QCOMPARE(e.ToolButtonWhite->Backdrop(), QStringLiteral("marker"));
        QCOMPARE(paintCell(1, 0, 0).pixel, SelectedColour);
        QCOMPARE(e.ToolButtonBlue->Backdrop(), QStringLiteral("ButtonBlueDown"));

        // A Points text that is no number is 0.
        e.TextFieldPoints->setText(QStringLiteral("abc"));
        chooseCurrentColumn(e, 1);
        QVERIFY(!paintCell(1, 0, 3).result);
        QCOMPARE(currentColumn(e), 0);

        // With no current cell, as a paste that filled the strip leaves it,
        // no cell is painted as current and none is chosen.
        e.TextFieldPoints->setText(QStringLiteral("48"));
        // ColumnCount is one past the strip's last column, the value lastChosenCell must keep
        // after painting.
        chooseCurrentColumn(e, e.GridList->ColumnCount());
        e.leaveNoCurrentCell();
        paintCell(1, 0, 3);
        QVERIFY(!e.hasCurrentCell());
        QCOMPARE(e.lastChosenCell().column, e.GridList->ColumnCount());
        e.chooseCurrentCell(0, 3);
        e.leaveNoCurrentCell();
        // After a cell was chosen and then cleared, painting that same cell must not show the
        // selection colour or choose it again.
        QVERIFY(paintCell(1, 0, 3).pixel != SelectedColour);
        QVERIFY(!e.hasCurrentCell());
    }

    void paintingLeavesTheDocumentAlone()
    {
        ContainerControl1 &e = *m_editor;
        // Codes 0 to 8 repeat across columns 0 to 48 of both strips, and a span "1" sits at column
        // 3. A two-row range 2 to 9 is selected, so nearly every paint path runs.
        for (int s : {1, 2})
            for (int column = 0; column < 49; ++column)
                setColourCode(s, column, QString::number(column % 9));
        e.document().setCell(blockRow(PatchbayBlock::MergeSpan, 1, 0), 3, QStringLiteral("1"));
        e.GridSelected = 1;
        e.shift = 1;
        e.RowsSelected = 2;
        e.ensureDebugPanel();
        e.TextColumn->setText(QStringLiteral("2"));
        e.TextColumn1->setText(QStringLiteral("9"));
        chooseCurrentColumn(e, 3);
        // Points typed far past the grid's columns, not applied.
        e.TextFieldPoints->setText(QStringLiteral("999999999"));
        // Marked clean just before the grabs, so any write during painting would show as a dirty
        // document.
        e.document().markClean();
        const ValueGrid before = e.valueGrid();
        const int undoLevels = e.document().history().UndoCurrentLevel();

        // All four grids are grabbed, including both patch-point grids, with Points far past the
        // grid's columns.
        for (QWidget *w : std::initializer_list<QWidget *>{e.GridList, e.GridList2, e.GridListPatchPoints,
                                                            e.GridListPatchPoints2})
            shot(w);
        QVERIFY(e.valueGrid() == before);
        QVERIFY(!e.document().isDirty());
        QCOMPARE(e.document().history().UndoCurrentLevel(), undoLevels);
        // Column 3 lies below any Points value, so painting must keep it.
        QCOMPARE(currentColumn(e), 3);
    }
};

// Builds a main() that runs every private slot of this class as a test.
QTEST_MAIN(TestLabelCellPainter)
#include "tst_LabelCellPainter.moc"
