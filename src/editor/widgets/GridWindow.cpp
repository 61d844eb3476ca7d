/*
 * Builds the window that the inspection views share: a list, and two right-aligned labels beside
 * it, one naming the rows and one numbering them, all placed by the Form a subclass passes. The
 * subclass supplies currentRows, and refresh compares those rows with the ones shown last. It
 * refills the list only when they differ, and it keeps the scroll position across the refill.
 * Showing the window or bringing it to the front refreshes it, and sourceChanged forgets the shown
 * rows so that the next refresh refills.
 */
#include "editor/widgets/GridWindow.h"

#include "platform/Listbox.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

GridWindow::GridWindow(const Form &form, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(form.title);
    resize(50, 50);
    if (form.white) {
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        setAutoFillBackground(true);
    }

    GridlistMerged = new Listbox(this);
    GridlistMerged->setObjectName(QStringLiteral("GridlistMerged"));
    GridlistMerged->setGeometry(form.list);
    GridlistMerged->setColumnCount(49);
    GridlistMerged->setHasHeading(true);
    GridlistMerged->setSelectionType(0);
    GridlistMerged->setGridLinesHorizontal(3);
    GridlistMerged->setGridLinesVertical(3);
    GridlistMerged->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridlistMerged->setTextSize(9);
    GridlistMerged->setEnableDrag(false);
    GridlistMerged->setColumnsResizable(false);

    // The legend lines sit beside the list's rows: the labels start below
    // the heading and the rows are as high as a legend line.
    QFont legendFont = font();
    legendFont.setPixelSize(9);
    // Every form leaves 20 pixels here: the value grid's 20 - 0, the paste window's 28 - 8 and the
    // undo window's 54 - 34.
    GridlistMerged->setHeaderHeight(form.legendRect.top() - form.list.top());

    HiddenMergedCellsLabel = new QLabel(form.legend.join(QLatin1Char('\n')), this);
    HiddenMergedCellsLabel->setFont(legendFont);
    HiddenMergedCellsLabel->setObjectName(QStringLiteral("HiddenMergedCellsLabel"));
    HiddenMergedCellsLabel->setGeometry(form.legendRect);
    HiddenMergedCellsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const int legendLines = int(form.legend.size());
    // The label's height divided by its line count gives the height of one legend line; every form
    // passes a non-empty legend, so the division has a divisor.
    GridlistMerged->setRowHeight(qRound(double(HiddenMergedCellsLabel->sizeHint().height()) / legendLines));

    QStringList numbers;
    // The bound is inclusive, so a lastRowNumber of 78 gives 79 lines, 0 to 78.
    for (int row = 0; row <= form.lastRowNumber; ++row)
        numbers << QString::number(row);
    HiddenRow = new QLabel(numbers.join(QLatin1Char('\n')), this);
    HiddenRow->setObjectName(QStringLiteral("HiddenRow"));
    HiddenRow->setFont(legendFont);
    HiddenRow->setGeometry(form.rowNumbersRect);
    HiddenRow->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

GridWindow::~GridWindow() = default;

void GridWindow::sourceChanged()
{
    // Forgetting the shown rows makes the next refresh refill even when the new source's rows
    // compare equal to the old ones. A hidden window waits for its showEvent to read them.
    m_shown.reset();
    if (isVisible())
        refresh();
}

void GridWindow::useClipboardWindowForm()
{
    setMinimumSize(64, 64);
    GridlistMerged->setFocusPolicy(Qt::ClickFocus);
}

void GridWindow::refresh()
{
    const QList<QStringList> rows = currentRows();
    // Nothing to show clears the list and forgets the last rows, so the next non-empty read always
    // refills.
    if (rows.isEmpty()) {
        GridlistMerged->DeleteAllRows();
        m_shown.reset();
        return;
    }
    if (m_shown && *m_shown == rows)
        return;
    // The position is read before the rows are deleted and set again after the new rows are added,
    // so the reader stays at the same place.
    const int scroll = GridlistMerged->ScrollPosition();
    GridlistMerged->DeleteAllRows();
    for (const QStringList &row : rows)
        GridlistMerged->AddRow(row);
    GridlistMerged->setScrollPosition(scroll);
    m_shown = rows;
}

void GridWindow::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

bool GridWindow::event(QEvent *event)
{
    // Coming back to the window shows the rows as they are now.
    if (event->type() == QEvent::WindowActivate)
        refresh();
    return QWidget::event(event);
}
