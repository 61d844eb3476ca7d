/*
 * Builds the hidden System Preset window: a Listbox with a 200-wide name column and 47 columns of
 * 40. It holds one row per built-in label preset, read cell by cell from LabelPresets, then the
 * blank row and centred columns that GridlistSystemPreset_Open adds.
 */
#include "bays/SystemPreset.h"

#include "platform/CellCodes.h"
#include "platform/Listbox.h"
#include "project/LabelPresets.h"

#include <QVBoxLayout>

namespace {

// The name column and one column per text; the list keeps the 48th text of
// "1-48" in the cell past them all the same.
constexpr int DeclaredColumns = 48;

} // namespace

SystemPreset::SystemPreset(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SystemPreset"));
    setWindowTitle(QStringLiteral("System Preset"));
    resize(800, 450);

    GridlistSystemPreset = new Listbox(this);
    GridlistSystemPreset->setObjectName(QStringLiteral("GridlistSystemPreset"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridlistSystemPreset);
    GridlistSystemPreset->setBorder(true);
    GridlistSystemPreset->setColumnCount(DeclaredColumns);
    QString widths = QStringLiteral("200");
    // Starting at 1, the loop adds ",40" 47 times, one for each column after the name.
    for (int column = 1; column < DeclaredColumns; ++column)
        widths += QStringLiteral(",40");
    GridlistSystemPreset->setColumnWidths(widths);
    GridlistSystemPreset->setHasHeading(true);
    // The one heading spans the name and the patchpoint columns: only column 0 gets a heading.
    GridlistSystemPreset->setHeading(0, QStringLiteral("Name:              Patchpoint:"));
    GridlistSystemPreset->setBold(true);
    GridlistSystemPreset->setRowHeight(20);
    for (int preset = 0; preset < LabelPresets::PresetCount; ++preset) {
        QStringList cells;
        // Inclusive bound: cell 0 is the name and cells 1 to MaxTexts are the texts, so each row
        // has MaxTexts + 1 cells.
        for (int column = 0; column <= LabelPresets::MaxTexts; ++column)
            cells << LabelPresets::Cell(preset, column);
        GridlistSystemPreset->AddRow(cells);
    }
    // Called after the preset rows so the blank row comes last.
    GridlistSystemPreset_Open();
}

SystemPreset::~SystemPreset()
{
    GridlistSystemPreset->clearHandlers();
}

void SystemPreset::GridlistSystemPreset_Open()
{
    GridlistSystemPreset->AddRow(QStringList());
    // Only texts 1 to 4 are centred; the name column and later texts keep the list's own
    // alignment.
    for (int column = 1; column <= 4; ++column)
        GridlistSystemPreset->setColumnAlignment(column, Align::Centre);
}
