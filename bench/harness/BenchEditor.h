#pragma once

#include "MessageRecorder.h"
#include "app/AppEditorHost.h"

#include <QTemporaryDir>

#include <memory>

class ContainerControl1;

// An opened editor over the program's own host, on a new data folder as on
// a new installation (Bench::useNewDataFolder). The end of the program is
// replaced by nothing, and every message box from the start on is recorded
// instead of shown (messages()), so a benchmark can tell its work was refused.
class BenchEditor {
public:
    explicit BenchEditor(const char *benchName);
    ~BenchEditor();

    // False when the data folder could not be made (told on stderr).
    bool ok() const { return m_editor != nullptr; }
    ContainerControl1 &editor() { return *m_editor; }
    const MessageRecorder &messages() const { return m_messages; }

private:
    QTemporaryDir m_data;
    MessageRecorder m_messages;
    AppEditorHost m_host;
    std::unique_ptr<ContainerControl1> m_editor;
};
