/*
 * Carries out the document's two save steps: the format marker into the version cell, then the
 * grid to LabelFileWriter.
 */
#include "project/LabelDocument.h"

#include "core/Version.h"
#include "project/LabelFileWriter.h"
#include "project/PatchbayBlock.h"

void LabelDocument::stampFormatVersion()
{
    m_grid.setCell(PatchbayBlock::ProjectRow, PatchbayBlock::Version,
                   QString::fromLatin1(LabelFileFormatVersion));
}

FileResult LabelDocument::writeFile(const QString &path) const
{
    return LabelFileWriter::write(path, m_grid);
}
