/*
 * One static path slot; take returns it and empties it.
 */
#include "core/HandedOverFile.h"

#include <utility>

QString &HandedOverFile::FileItem()
{
    static QString file;
    return file;
}

QString HandedOverFile::take()
{
    return std::exchange(FileItem(), QString());
}
