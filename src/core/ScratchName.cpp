#include "core/ScratchName.h"

#include <QRandomGenerator>

#include <algorithm>

#include <unistd.h>

namespace {

// Where the folder cannot say, the limit of the common file systems on
// Linux. A longer answer is not taken at its word either: FAT answers six
// bytes for each of the 255 letters it takes, and a scratch name needs no
// more.
constexpr long CommonLongestName = 255;

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

} // namespace

long ScratchName::longestNameIn(const QByteArray &folder)
{
    const long longest = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
    return longest > 0 ? std::min(longest, CommonLongestName) : CommonLongestName;
}

QByteArray ScratchName::beside(const QByteArray &target, long longestName)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const qsizetype nameStart = target.lastIndexOf('/') + 1;
    const qsizetype room = std::max<qsizetype>(0, qsizetype(longestName) - 1 - RandomLetters);
    qsizetype kept = std::min(target.size() - nameStart, room);
    // A cut inside a character would leave a name that is no longer UTF-8,
    // which some file systems refuse; a character has at most three bytes
    // after its first.
    for (int back = 0; back < 3 && kept > 0 && nameStart + kept < target.size()
         && continuesCharacter(target.at(nameStart + kept));
         ++back)
        --kept;
    QByteArray name = target.left(nameStart + kept) + '.';
    for (int i = 0; i < RandomLetters; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
    return name;
}
