/*
 * Sets a list up as a fixed-size label strip, clears it, then fills it row by row from label.
 */
#include "StripList.h"

namespace Bench {

void fillStrip(ListboxModule::ListboxClass &list, int rows, int columns, QSize size,
               const std::function<QString(int row, int column)> &label)
{
    list.setBorder(false);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setColumnCount(columns);
    // Integer division drops the remainder: 62 pixels over 4 rows still gives 15 each.
    list.setRowHeight(size.height() / rows);
    list.setTextSize(10);
    list.setGridLinesHorizontal(3);
    list.setGridLinesVertical(3);
    list.resize(size);
    // Clearing first means a refill never appends after older rows.
    list.DeleteAllRows();
    for (int r = 0; r < rows; ++r) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << label(r, c);
        list.AddRow(texts);
    }
    list.setCellAlignment(-1, -1, 2);
}

} // namespace Bench
