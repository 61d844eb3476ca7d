#pragma once

#include <QList>
#include <QStringList>

// Patchbay types: a spacing preset is five texts, in this order, kept exactly
// as typed. The built-in types never change; the user's live in "user.bay".
namespace PatchbayTypes {

enum Field { Name = 0, Height = 1, Width = 2, PointsPerBay = 3, GroupSpacing = 4 };
constexpr int FieldCount = 5;

// The list heading: "Name", "Height", "Width", "Points/Bay", "Group Spacing".
const QStringList &headings();

// The four built-in types, "System Spacing" first.
const QList<QStringList> &systemPatchbays();

} // namespace PatchbayTypes
