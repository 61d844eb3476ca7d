#pragma once

#include "listcontrol/ListboxClass.h"

#include <QSize>
#include <QStringList>

#include <functional>

namespace Bench {

// Lays a list out as a label strip: no frame or scroll bars, thin grid lines,
// 10-point centred text, rows filled with the texts that label() gives.
void fillStrip(ListboxModule::ListboxClass &list, int rows, int columns, QSize size,
               const std::function<QString(int row, int column)> &label);

} // namespace Bench
