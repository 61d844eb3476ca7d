/*
 * Holds the list heading and the built-in patchbay types as static lists built on first use. Each
 * row's five texts follow the Field order, so text k of a row falls under heading k.
 */
#include "project/PatchbayTypes.h"

namespace PatchbayTypes {

const QStringList &headings()
{
    static const QStringList names{QStringLiteral("Name"), QStringLiteral("Height"), QStringLiteral("Width"),
                                   QStringLiteral("Points/Bay"), QStringLiteral("Group Spacing")};
    return names;
}

const QList<QStringList> &systemPatchbays()
{
    // The values stay text exactly as listed, for example "6.65" for a width or "0" for the video
    // bay's group spacing; nothing here parses them.
    static const QList<QStringList> rows{
        {QStringLiteral("System Spacing"), QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("48"),
         QStringLiteral("10")},
        {QStringLiteral("Redco 96point"), QStringLiteral("5"), QStringLiteral("6.65"), QStringLiteral("48"),
         QStringLiteral("8")},
        {QStringLiteral("Switchcraft (old)"), QStringLiteral("5"), QStringLiteral("6.58"), QStringLiteral("48"),
         QStringLiteral("6")},
        {QStringLiteral("Video Bay"), QStringLiteral("8"), QStringLiteral("12.2"), QStringLiteral("24"),
         QStringLiteral("0")},
    };
    return rows;
}

} // namespace PatchbayTypes
