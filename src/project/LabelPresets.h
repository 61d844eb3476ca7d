#pragma once

#include <QString>
#include <QStringList>

// The built-in label-text presets: fixed runs of label texts ("L", "R";
// "1" to "16"; ...) that Insert writes into one text row of a label strip.
// A preset is named everywhere by its index in the table, 0 to 18: the
// toolbar's preset pop-up lists the names in this order, so item k is
// preset k. The table never changes.
namespace LabelPresets {

constexpr int PresetCount = 19;
// The most texts a preset has ("1-48").
constexpr int MaxTexts = 48;

// The preset names, in table order: "L-R" first, "13LR-24LR" last. Two of
// them contain commas; no label text does.
const QStringList &names();

// The label texts of preset k, in the order Insert writes them; empty for an
// index outside the table.
QStringList texts(int preset);

// The table as one row per preset: cell 0 the name, cells 1 to n the texts,
// empty text after the last one and for any row or column outside the table.
QString Cell(int preset, int column);

} // namespace LabelPresets
