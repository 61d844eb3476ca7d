#pragma once

#include <QByteArray>

// The name of a new file beside a target (paths in the system's encoding):
// in the target's folder, so that a rename puts it in the target's place at
// once, and fitting that folder's longest name whatever the target's length,
// so that any name the system takes can be saved again. It is the target's
// name followed by "." and six random letters, the name cut short to fit
// (in bytes, never inside a UTF-8 character).
class ScratchName {
public:
    // The longest name, in bytes, a file in the folder can have.
    static long longestNameIn(const QByteArray &folder);

    // A fresh name beside the target, no longer than longestName bytes.
    static QByteArray beside(const QByteArray &target, long longestName);

    static constexpr int RandomLetters = 6;
};
