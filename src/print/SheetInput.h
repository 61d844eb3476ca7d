#pragma once

#include <QString>

#include <functional>

class ContainerControl1;

// Everything the label sheet is drawn from, read from the editor once before
// drawing: the spacing values, the header's texts, the label font, the print
// offsets and the value grid through a reader. The renderer reads nothing
// else and writes nothing.
struct SheetInput {
    // The text of a value-grid cell by row and column; "" outside the grid.
    using CellReader = std::function<QString(int row, int column)>;

    double width = 0;        // width per patch point
    double height = 0;       // label height
    double points = 0;       // patch points per strip, P
    double groupSpacing = 0; // 0: the group space is one cell wide
    QString clientName;
    int patchbayNumber = 1;  // the patchbay printed, 1 to 19
    QString fontName;
    double fontSize = 0;
    int tweakTop = 0;        // moves the upper text rows up
    int tweakBottom = 0;     // moves the lower text rows down
    int firstRow = 0;        // value-grid row of the patchbay's block row 0
    CellReader cell;

    // A cell of the shown patchbay by block row and column.
    QString blockCell(int blockRow, int column) const { return cell(firstRow + blockRow, column); }

    // The editor's shown patchbay as the editor holds it now. The reader
    // reads the editor's value grid, so the editor must outlive the input.
    static SheetInput fromEditor(const ContainerControl1 &editor);
};
