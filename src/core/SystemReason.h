#pragma once

#include <QString>

#include <system_error>

// Why a system call failed, in the system's words ("No space left on
// device", "Read-only file system"), for messages that say why.
inline QString systemReason(int error) { return QString::fromLocal8Bit(std::generic_category().message(error)); }
