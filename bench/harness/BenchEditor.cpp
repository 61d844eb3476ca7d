/*
 * Opens the editor only once the new data folder exists; otherwise m_editor stays empty and ok()
 * false.
 */
#include "BenchEditor.h"

#include "Bench.h"
#include "editor/form/ContainerControl1.h"

BenchEditor::BenchEditor(const char *benchName)
{
    if (!Bench::useNewDataFolder(m_data, benchName))
        return;
    m_host.replaceQuit([] {});
    m_editor = std::make_unique<ContainerControl1>(m_host);
    m_editor->open();
}

BenchEditor::~BenchEditor() = default;
