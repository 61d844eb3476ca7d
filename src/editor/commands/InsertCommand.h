#pragma once

class ContainerControl1;

// Insert: the texts of the chosen label-text preset, written into the focused
// strip from its current cell.
class InsertCommand {
public:
    explicit InsertCommand(ContainerControl1 &editor) : m_editor(editor) {}

    void Insert();

private:
    ContainerControl1 &m_editor;
};
