#pragma once

#include <QCursor>

#include <optional>

// The cursors shown when a column resize reaches its right or left limit.
// The program ships no cursor pictures for them, so both stay empty and the
// grid shows the plain arrow at the limits.
namespace Pictures {

inline std::optional<QCursor> RightResizeCursor() { return std::nullopt; }
inline std::optional<QCursor> LeftResizeCursor() { return std::nullopt; }

} // namespace Pictures
