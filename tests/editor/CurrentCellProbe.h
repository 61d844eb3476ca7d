#pragma once

#include "editor/form/ContainerControl1.h"

// The current cell as the tests read and set it. A row or column of -1 says
// that no cell is current.
inline int currentRow(const ContainerControl1 &e)
{
    const std::optional<CellPosition> cell = e.currentCell();
    return cell ? cell->row : -1;
}

inline int currentColumn(const ContainerControl1 &e)
{
    const std::optional<CellPosition> cell = e.currentCell();
    return cell ? cell->column : -1;
}

// Chooses a column in the row of the cell chosen last, as a click there does.
inline void chooseCurrentColumn(ContainerControl1 &e, int column)
{
    e.chooseCurrentCell(e.lastChosenCell().row, column);
}
