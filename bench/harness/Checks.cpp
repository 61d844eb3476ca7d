/*
 * Keeps one process-wide failure flag that check sets and exitCode reads, and counts dark opaque
 * pixels for drawing checks.
 */
#include "Checks.h"

#include "MessageRecorder.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

namespace Bench {

namespace {
// Set by any failed check and never cleared, so one failure makes exitCode return 1.
bool s_failed = false;
}

bool check(bool ok, const QString &what)
{
    if (!ok) {
        s_failed = true;
        std::fprintf(stderr, "%s: FAILED: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                     qUtf8Printable(what));
        std::fflush(stderr);
    }
    return ok;
}

int exitCode() { return s_failed ? 1 : 0; }

bool checkNoMessages(const MessageRecorder &messages, const QString &during)
{
    const QStringList texts = messages.texts();
    return check(texts.isEmpty(), QStringLiteral("%1 showed %2 message box(es), the first: \"%3\"")
                                      .arg(during)
                                      .arg(texts.size())
                                      .arg(texts.value(0)));
}

qsizetype inkPixels(const QImage &image)
{
    // Converting to ARGB32 lets each scan line be read as QRgb, whatever the source format.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qsizetype ink = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) == 255 && qGray(line[x]) < 128)
                ++ink;
    }
    return ink;
}

} // namespace Bench
