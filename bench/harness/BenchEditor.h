#pragma once

#include "app/AppEditorHost.h"

#include <QTemporaryDir>

#include <memory>

class ContainerControl1;

// An opened editor over the program's own host, on a new data folder as on
// a new installation (Bench::useNewDataFolder). The end of the program is
// replaced by nothing.
class BenchEditor {
public:
    explicit BenchEditor(const char *benchName);
    ~BenchEditor();

    // False when the data folder could not be made (told on stderr).
    bool ok() const { return m_editor != nullptr; }
    ContainerControl1 &editor() { return *m_editor; }

private:
    QTemporaryDir m_data;
    AppEditorHost m_host;
    std::unique_ptr<ContainerControl1> m_editor;
};
