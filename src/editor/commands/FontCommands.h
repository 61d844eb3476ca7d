#pragma once

class ContainerControl1;

// The label font of the shown patchbay: its name and size, from the font
// pop-ups, the toolbar's bigger and smaller buttons and the default for a
// new project.
class FontCommands {
public:
    explicit FontCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void FontSizeChange();
    void FontChange();
    void SetDefaultFont();
    void FontPlus();
    void FontMinus();
    void CheckIfFontExists();

private:
    ContainerControl1 &m_editor;
};
