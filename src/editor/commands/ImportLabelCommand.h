#pragma once

#include "project/LabelFileReader.h"

#include <QString>

class ContainerControl1;

// Import Label: reads another label project file into the import grid and
// shows the Import Label dialog over it, where the user picks the patchbay
// to take and the one to put it on. An older-format file cannot be imported
// from: it is converted and opened instead, as Open does.
class ImportLabelCommand {
public:
    explicit ImportLabelCommand(ContainerControl1 &editor) : m_editor(editor) {}

    void ImportLabel();

private:
    // Offers the open project's changes for saving, then opens the file
    // converted, with Open's older-format steps.
    void openOlderFile(const QString &path, const LabelFileReader::Result &result);

    ContainerControl1 &m_editor;
};
