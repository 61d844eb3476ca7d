/*
 * Shows the label clipboard's rows in the grid window, beside the first 26 block legend lines and
 * row numbers 0 to 50. Setting a clipboard makes the next refresh read it again.
 */
#include "editor/widgets/PasteWindow.h"

#include "editor/widgets/ValueWindow.h"
#include "project/LabelClipboard.h"

PasteWindow::PasteWindow(QWidget *parent)
    : GridWindow({QStringLiteral("Paste Window"), QRect(125, 8, 1693, 335), ValueWindow::blockLegend().mid(0, 26),
                  QRect(0, 28, 100, 480), 50, QRect(110, 28, 10, 974), false},
                 parent)
{
    useClipboardWindowForm();
}

PasteWindow::~PasteWindow() = default;

void PasteWindow::setClipboard(const LabelClipboard *clipboard)
{
    m_clipboard = clipboard;
    sourceChanged();
}

QList<QStringList> PasteWindow::currentRows() const
{
    QList<QStringList> rows;
    // A null clipboard gives no rows, which refresh turns into an empty list.
    if (!m_clipboard)
        return rows;
    for (int row = 0; row < m_clipboard->ListCount(); ++row)
        rows << m_clipboard->row(row);
    return rows;
}
