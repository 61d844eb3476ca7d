#include "editor/widgets/ValueWindow.h"

#include "platform/Listbox.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

ValueWindow::ValueWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Saved and Tracked Values"));
    resize(50, 50);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    GridlistMerged = new Listbox(this);
    GridlistMerged->setObjectName(QStringLiteral("GridlistMerged"));
    GridlistMerged->setGeometry(120, 0, 1693, 994);
    GridlistMerged->setColumnCount(ValueGrid::ColumnTotal - 1);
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
    GridlistMerged->setHeaderHeight(20);

    HiddenMergedCellsLabel = new QLabel(blockLegend().join(QLatin1Char('\n')), this);
    HiddenMergedCellsLabel->setFont(legendFont);
    HiddenMergedCellsLabel->setObjectName(QStringLiteral("HiddenMergedCellsLabel"));
    HiddenMergedCellsLabel->setGeometry(0, 20, 100, 643);
    HiddenMergedCellsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const int legendLines = int(blockLegend().size());
    GridlistMerged->setRowHeight(qRound(double(HiddenMergedCellsLabel->sizeHint().height()) / legendLines));

    QStringList numbers;
    for (int row = 0; row <= 78; ++row)
        numbers << QString::number(row);
    HiddenRow = new QLabel(numbers.join(QLatin1Char('\n')), this);
    HiddenRow->setObjectName(QStringLiteral("HiddenRow"));
    HiddenRow->setFont(legendFont);
    HiddenRow->setGeometry(110, 20, 10, 974);
    HiddenRow->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

ValueWindow::~ValueWindow() = default;

const QStringList &ValueWindow::blockLegend()
{
    static const QStringList legend = [] {
        QStringList lines = {
            "Text Top 1", "Text Bottom 1", "Text Top 2", "Text Bottom 2",
            "Merged Top 1", "Merged Bottom 1", "Merged Top 2", "Merged Bottom 2",
            "BAY STYLE:", "BAY STYLE #'S:",
            "Border Top 1", "Border Bottom 1", "Border Top 2", "Border Bottom 2",
            "Bold Top 1", "Bold Bottom 1", "Bold Top 2", "Bold Bottom 2",
            "Italics Top 1", "Italics Bottom 1", "Italics Top 2", "Italics Bottom 2",
            "Color Top 1", "Color Bottom 1", "Color Top 2", "Color Bottom 2",
        };
        while (lines.size() < 45)
            lines << QString();
        lines << "Paste Text" << "Paste Merged" << "Paste Border" << "Paste Bold" << "Paste Color";
        return lines;
    }();
    return legend;
}

void ValueWindow::setGrid(const ValueGrid *grid)
{
    m_grid = grid;
    m_shown.reset();
    if (isVisible())
        refresh();
}

void ValueWindow::refresh()
{
    if (!m_grid) {
        GridlistMerged->DeleteAllRows();
        m_shown.reset();
        return;
    }
    if (m_shown && *m_shown == *m_grid)
        return;
    const int scroll = GridlistMerged->ScrollPosition();
    GridlistMerged->DeleteAllRows();
    for (int row = 0; row < m_grid->ListCount(); ++row)
        GridlistMerged->AddRow(m_grid->row(row));
    GridlistMerged->setScrollPosition(scroll);
    m_shown = *m_grid;
}

void ValueWindow::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

bool ValueWindow::event(QEvent *event)
{
    // Coming back to the window shows the grid as it is now.
    if (event->type() == QEvent::WindowActivate)
        refresh();
    return QWidget::event(event);
}
