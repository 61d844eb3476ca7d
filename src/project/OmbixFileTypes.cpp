/*
 * Builds each file type as a fresh value on every call and derives the dialog filter and the path
 * test from its name and extension.
 */
#include "project/OmbixFileTypes.h"

QString FileType::filter() const
{
    return Name + QStringLiteral(" (*") + Extension + QLatin1Char(')');
}

bool FileType::matches(const QString &path) const
{
    // The dot takes part in the test, and case is ignored: "A.LBL" matches ".lbl".
    return path.endsWith(Extension, Qt::CaseInsensitive);
}

FileType OmbixFileTypes::LabelFile()
{
    return {QStringLiteral("Label File"), QStringLiteral(".lbl")};
}

FileType OmbixFileTypes::BayFile()
{
    return {QStringLiteral("Bay File"), QStringLiteral(".bay")};
}

QList<FileType> OmbixFileTypes::all()
{
    return {LabelFile(), BayFile()};
}
