#pragma once

#include <QString>
#include <QStringList>

class ContainerControl1;
class Graphics;
class PlainList;
class StripSide;

// Paints a jack strip, the row of jacks under a label strip: in every cell
// the backdrop and, where the patchbay has a jack, a black circle outlined in
// white; the jack numbers are the cells' texts, which the list draws in
// white. The upper strip numbers its jacks 1 to N, the lower one N + 1 to 2N;
// the group-space column in the middle has neither jack nor number.
//
// Everything is read from the spacing fields as they stand at the paint, so a
// value typed but not yet applied shows at the next repaint while the columns
// keep the applied layout.
class JackStripPainter {
public:
    // The spacing fields' values as the painter reads them.
    struct Spacing {
        double points = 0;       // N, patch points per row
        double width = 0;        // W, millimetres between patch points
        double height = 0;       // H, label height in millimetres
        bool groupSpace = true;  // false only for the group-spacing text "0"
        bool operator==(const Spacing &) const = default;
    };

    static constexpr int JackSize = 24;
    static constexpr int JackTop = 3;

    // The jack strip under the side's label strip.
    JackStripPainter(ContainerControl1 &editor, const StripSide &side);

    // The strip's cell-background event: draws the cell and brings the jack
    // numbers up to date. True: the cell is drawn, the list adds only its text.
    bool paintBackground(Graphics &g, int column);
    // The strip's cell-text event: the list draws the text, in white.
    static bool paintText(Graphics &g);

    // --- The arithmetic, on its own ----------------------------------------------
    static Spacing readSpacing(const QString &height, const QString &width, const QString &points,
                               const QString &groupSpacing);
    // Left edge of the jack in its cell: centred in a column W x 5.4 wide.
    static int jackX(double width);
    // Where the backdrop's top lies in a cell: the lower strip's moves up
    // with the label height.
    static int backdropY(int strip, double height);
    static bool hasJack(const Spacing &spacing, int column);
    // The text each of the strip's columnCount columns gets; a null string
    // for a column that is not written (the group space). Columns past the
    // strip are never reached, however large N is.
    static QStringList numbers(const Spacing &spacing, int strip, int columnCount);
    // The number of columns, from column 0, whose text is centred.
    static int centredColumns(const Spacing &spacing, int columnCount);

private:
    // Writes the numbers and alignments that differ from what the cells hold.
    void updateNumbers(const Spacing &spacing);

    ContainerControl1 &m_editor;
    PlainList *m_list;
    int m_strip;
};
