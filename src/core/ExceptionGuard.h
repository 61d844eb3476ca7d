#pragma once

#include <exception>
#include <functional>

// Qt must never see an exception unwind through its frames. Code that Qt
// calls back (signal handlers, event filters, timers) runs its work through
// run(): whatever escapes the work goes to the reporter instead.
namespace ExceptionGuard {

using Reporter = std::function<void(std::exception_ptr)>;

// Runs the work; returns false when it let an exception out.
bool run(const std::function<void()> &work);

// Where escaped exceptions go. The default writes a critical log line; an
// empty reporter restores it.
void setReporter(Reporter reporter);

} // namespace ExceptionGuard
