#pragma once

#include "project/LabelFileReader.h"

class ContainerControl1;

// The editor's open commands: Open, open from the recent-files list, the
// older-format conversion, the merge-span upgrade and the common ending of
// every open.
class OpenCommands {
public:
    explicit OpenCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void OpeningFiles();
    void OpeningFilesFromRecentList();
    void OpenAndConvertFiles();
    void V35Check();
    void OpeningFilesAfter();

    // The older-format ending of an open: the warning, then the converted
    // grid with the upgrade offered, or the corrupt-file message with the
    // project kept. Import Label ends here for an older file as well.
    void finishOlderFile(const LabelFileReader::Result &result);

    // Open's refusals, which Import Label shows as well.
    static QString notALabelFile();
    static QString corruptFile();
    static QString couldNotOpen();

private:
    // Open and open from the recent-files list, which differ only in where
    // the file comes from and in their messages.
    void openProject(bool fromRecentList);
    ContainerControl1 &m_editor;
};
