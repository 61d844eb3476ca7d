#pragma once

#include <QString>

#include <sys/stat.h>

// Whether what the system describes (a file, a folder, a process by its
// folder under /proc) is this program's user's: the one answer every check
// against another user's things asks.
namespace OwnUser {

// Owned by the user this process runs as (its effective user, who owns
// what it makes).
bool owns(const struct stat &info);

// For tests, as only a second user could make one otherwise: what lies at
// the path now (a link not followed) counts as another user's; an empty
// path ends that.
void setAnotherUsersForTests(const QString &path);

} // namespace OwnUser
