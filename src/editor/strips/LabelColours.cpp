/*
 * Maps the colour codes 0 to 6 to a caption and a colour through one table indexed by code, and
 * reads a code from text; every lookup checks the range first, so an unknown code gives nothing.
 */
#include "editor/strips/LabelColours.h"

#include <array>

namespace {

struct Entry {
    const char *caption;
    int r, g, b;
};

constexpr std::array<Entry, LabelColours::Count> Entries{{
    {"White", 255, 255, 255},
    {"Yellow", 252, 238, 33},
    {"Orange", 251, 176, 59},
    {"Green", 140, 198, 63},
    {"Blue", 41, 171, 226},
    {"Purple", 128, 128, 192},
    {"Red", 255, 0, 0},
}};

bool known(int code) { return code >= 0 && code < LabelColours::Count; }

} // namespace

namespace LabelColours {

std::optional<QColor> colour(int code)
{
    if (!known(code))
        return std::nullopt;
    const Entry &e = Entries[size_t(code)];
    return QColor(e.r, e.g, e.b);
}

QString caption(int code)
{
    return known(code) ? QString::fromLatin1(Entries[size_t(code)].caption) : QString();
}

std::optional<int> codeOf(const QString &text)
{
    if (text.size() != 1)
        return std::nullopt;
    // "3" gives 3; any other character lands outside 0..6 and known() rejects it.
    const int code = text.at(0).unicode() - u'0';
    return known(code) ? std::optional<int>(code) : std::nullopt;
}

} // namespace LabelColours
