#pragma once

#include <optional>

// A cell of a label strip: its text row (0 the upper, 1 the lower) and its
// column.
struct CellPosition {
    int row = 0;
    int column = 0;
    bool operator==(const CellPosition &) const = default;
};

// The current cell of the selected strip (mRow, mColumn), or none. A paste
// that filled the strip to its end leaves none; a click, a navigation key,
// New and Open choose one again. The row and column are read only through
// cell(), which has none to give while none is chosen, so no command can act
// on a cell the user no longer has.
class CurrentCell {
public:
    std::optional<CellPosition> cell() const
    {
        return m_chosen ? std::optional<CellPosition>(CellPosition{mRow, mColumn}) : std::nullopt;
    }
    bool isChosen() const { return m_chosen; }

    // The cell chosen last, current or not: where a navigation key goes on
    // from while none is current. Nothing else reads it.
    CellPosition lastChosen() const { return {mRow, mColumn}; }

    void choose(int row, int column)
    {
        mRow = row;
        mColumn = column;
        m_chosen = true;
    }
    void clear() { m_chosen = false; }
    // Moves the current cell along its row; with none, nothing moves.
    void moveToColumn(int column)
    {
        if (m_chosen)
            mColumn = column;
    }

private:
    int mRow = 0;
    int mColumn = 0;
    // The program starts on the upper strip's first jack.
    bool m_chosen = true;
};
