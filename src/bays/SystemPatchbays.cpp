/*
 * Builds the hidden System Patchbays window: a Listbox filling it with no margin, one headed
 * column per patchbay field, and one row per built-in type from PatchbayTypes::systemPatchbays, in
 * that list's order.
 */
#include "bays/SystemPatchbays.h"

#include "platform/Listbox.h"
#include "project/PatchbayTypes.h"

#include <QVBoxLayout>

SystemPatchbays::SystemPatchbays(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SystemPatchbays"));
    setWindowTitle(QStringLiteral("System Patchbays"));
    resize(600, 400);

    GridlistSystemBays = new Listbox(this);
    GridlistSystemBays->setObjectName(QStringLiteral("GridlistSystemBays"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridlistSystemBays);
    GridlistSystemBays->setBorder(true);
    GridlistSystemBays->setColumnCount(PatchbayTypes::FieldCount);
    // A 200-wide name column, then 75 for each of the three further columns.
    GridlistSystemBays->setColumnWidths(QStringLiteral("200,75,75,75"));
    GridlistSystemBays->setHasHeading(true);
    for (int column = 0; column < PatchbayTypes::FieldCount; ++column)
        GridlistSystemBays->setHeading(column, PatchbayTypes::headings().at(column));
    GridlistSystemBays->setRowHeight(30);
    for (const QStringList &preset : PatchbayTypes::systemPatchbays())
        GridlistSystemBays->AddRow(preset);
}

SystemPatchbays::~SystemPatchbays()
{
    // Drops the list's handlers before the list, a child of this window, is deleted with it.
    GridlistSystemBays->clearHandlers();
}
