/*
 * Builds the fixed table of label-text presets once, on first use, and answers lookups by a
 * preset's index in it. Numeric runs and left/right pairs are generated by two helpers rather than
 * spelled out. names() is derived from the same table, so a pop-up item's position and the preset
 * index always agree. texts() and Cell() check the index and give empty values outside the table.
 */
#include "project/LabelPresets.h"

#include <QList>

namespace LabelPresets {

namespace {

// "first" to "last" in decimal.
QStringList numbers(int first, int last)
{
    // For example numbers(9, 16) gives the eight texts "9" to "16"; a first past last gives an
    // empty list.
    QStringList texts;
    for (int k = first; k <= last; ++k)
        texts << QString::number(k);
    return texts;
}

// "1L", "1R", "2L", ... for each number from first to last.
QStringList leftRightPairs(int first, int last)
{
    QStringList texts;
    // Two texts per number: leftRightPairs(1, 12) gives 24 texts, "1L", "1R" through "12L", "12R".
    for (int k = first; k <= last; ++k)
        texts << QString::number(k) + QLatin1Char('L') << QString::number(k) + QLatin1Char('R');
    return texts;
}

struct Preset {
    QString name;
    QStringList texts;
};

const QList<Preset> &table()
{
    // Built once, on the first call; a row's position is its preset index. The 19 rows match
    // PresetCount, and no row has more than the 48 texts of "1-48".
    static const QList<Preset> presets{
        {QStringLiteral("L-R"), {QStringLiteral("L"), QStringLiteral("R")}},
        {QStringLiteral("in"), {QStringLiteral("in")}},
        {QStringLiteral("out"), {QStringLiteral("out")}},
        {QStringLiteral("Mic"), {QStringLiteral("Mic")}},
        {QStringLiteral("Line"), {QStringLiteral("Line")}},
        {QStringLiteral("1-8"), numbers(1, 8)},
        {QStringLiteral("1-16"), numbers(1, 16)},
        {QStringLiteral("1-24"), numbers(1, 24)},
        {QStringLiteral("1-32"), numbers(1, 32)},
        {QStringLiteral("1-48"), numbers(1, 48)},
        {QStringLiteral("9-16"), numbers(9, 16)},
        {QStringLiteral("17-24"), numbers(17, 24)},
        {QStringLiteral("25-32"), numbers(25, 32)},
        {QStringLiteral("25-40"), numbers(25, 40)},
        {QStringLiteral("25-48"), numbers(25, 48)},
        {QStringLiteral("L,R,C,LFE,LC,RS"),
         {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("LFE"), QStringLiteral("LC"),
          QStringLiteral("RS")}},
        {QStringLiteral("L,C,R,LFE,LC,RS"),
         {QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("LFE"), QStringLiteral("LC"),
          QStringLiteral("RS")}},
        {QStringLiteral("1LR-12LR"), leftRightPairs(1, 12)},
        {QStringLiteral("13LR-24LR"), leftRightPairs(13, 24)},
    };
    return presets;
}

} // namespace

const QStringList &names()
{
    // Run once, so every call returns the same list, in table order.
    static const QStringList result = [] {
        QStringList list;
        for (const Preset &preset : table())
            list << preset.name;
        return list;
    }();
    return result;
}

QStringList texts(int preset)
{
    // For example texts(5) gives "1" to "8", while texts(-1) and texts(19) give an empty list.
    return preset >= 0 && preset < table().size() ? table().at(preset).texts : QStringList();
}

QString Cell(int preset, int column)
{
    if (preset < 0 || preset >= table().size() || column < 0)
        return {};
    const Preset &row = table().at(preset);
    // Column c past 0 is text c - 1; value() gives an empty string past the last text, so Cell(0,
    // 2) is "R" and Cell(0, 3) is "".
    return column == 0 ? row.name : row.texts.value(column - 1);
}

} // namespace LabelPresets
