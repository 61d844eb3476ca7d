#pragma once

#include "core/ExceptionGuard.h"

// For its lifetime, the exceptions that reach the guarded path go to the
// given reporter; the default reporter is put back when it goes, also when a
// failed check leaves the test early. Reporters do not nest: a test installs
// one at a time.
class ScopedReporter {
public:
    explicit ScopedReporter(ExceptionGuard::Reporter reporter) { ExceptionGuard::setReporter(std::move(reporter)); }
    ~ScopedReporter() { ExceptionGuard::setReporter({}); }
    ScopedReporter(const ScopedReporter &) = delete;
    ScopedReporter &operator=(const ScopedReporter &) = delete;
};
