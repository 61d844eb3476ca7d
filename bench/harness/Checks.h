#pragma once

#include <QString>

class MessageRecorder;
class QImage;

// A figure counts only if the work it timed happened. A benchmark checks
// what its work left behind (the cells written, the file saved, the pixels
// drawn) and returns exitCode() from main, so a run whose work did not
// happen fails instead of printing a figure of nothing. Never a check on a
// time.
namespace Bench {

// Records a failed check, told on stderr under the program's name. Returns
// ok, so that a comparison can be printed only when its checks held.
bool check(bool ok, const QString &what);

// What main() returns: 0 when every check held, 1 otherwise.
int exitCode();

// A check that no message box was shown while the recorder lived; a box
// means the program refused or failed the work. during says what ran.
bool checkNoMessages(const MessageRecorder &messages, const QString &during);

// The opaque pixels of the image darker than mid-grey: text and lines. A
// picture filled transparent before it is drawn has none until it is.
qsizetype inkPixels(const QImage &image);

} // namespace Bench
