#include "core/Exceptions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int MaxFrames = 64;

// "module(mangled+0x1f) [0x4012ab]" becomes "demangled (module)"; a frame
// without a name stays as the system wrote it.
QString describeFrame(const char *symbol)
{
    const QString line = QString::fromLocal8Bit(symbol);
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype plus = line.indexOf(QLatin1Char('+'), open);
    if (open < 0 || plus <= open + 1)
        return line;
    const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status),
                                                      std::free);
    const QString name = status == 0 && demangled ? QString::fromLocal8Bit(demangled.get()) : QString::fromLocal8Bit(mangled);
    return name + QStringLiteral(" (") + line.left(open) + QLatin1Char(')');
}

// The exception's own making: captureFrames and the constructors.
bool isOwnFrame(const QString &frame)
{
    if (frame.startsWith(QLatin1String("RuntimeException::captureFrames")))
        return true;
    const qsizetype paren = frame.indexOf(QLatin1Char('('));
    const QString name = frame.left(paren);
    return name.contains(QLatin1String("Exception::")) && name.section(QLatin1String("::"), -1).contains(QLatin1String("Exception"));
}

} // namespace

std::vector<void *> RuntimeException::captureFrames()
{
    std::vector<void *> frames(MaxFrames);
    frames.resize(size_t(backtrace(frames.data(), MaxFrames)));
    return frames;
}

QStringList RuntimeException::stack() const
{
    QStringList result;
    if (m_frames.empty())
        return result;
    std::unique_ptr<char *, void (*)(void *)> symbols(backtrace_symbols(m_frames.data(), int(m_frames.size())), std::free);
    if (!symbols)
        return result;
    bool leading = true;
    for (size_t i = 0; i < m_frames.size(); ++i) {
        const QString frame = describeFrame(symbols.get()[i]);
        if (leading && isOwnFrame(frame))
            continue;
        leading = false;
        result << frame;
    }
    return result;
}
