#include "core/Exceptions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdint>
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

// A constructor of an exception class.
bool isOwnFrame(const QString &frame)
{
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
    // Each frame is a return address, the instruction after a call. A call
    // that cannot return (to a function that always throws) may be the last
    // instruction of its function, and the address after it then lies in
    // the next function or in none: the call itself, one byte before, is
    // always in the function that made it, so that is what is named.
    std::vector<void *> calls(m_frames.size());
    for (size_t i = 0; i < m_frames.size(); ++i)
        calls[i] = reinterpret_cast<void *>(reinterpret_cast<std::uintptr_t>(m_frames[i]) - 1);
    std::unique_ptr<char *, void (*)(void *)> symbols(backtrace_symbols(calls.data(), int(calls.size())), std::free);
    if (!symbols)
        return result;
    QStringList frames;
    for (size_t i = 0; i < m_frames.size(); ++i)
        frames << describeFrame(symbols.get()[i]);
    // Frames up to captureFrames belong to the stack walk itself (a
    // sanitizer adds its own there), then come the exception's constructors.
    qsizetype first = 0;
    for (qsizetype i = 0; i < frames.size(); ++i)
        if (frames[i].startsWith(QLatin1String("RuntimeException::captureFrames")))
            first = i + 1;
    while (first < frames.size() && isOwnFrame(frames[first]))
        ++first;
    return frames.mid(first);
}
