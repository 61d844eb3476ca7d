#pragma once

class ContainerControl1;
class QString;

// The label font of the shown patchbay: its name and size, from the font
// pop-ups, the toolbar's bigger and smaller buttons and the default for a
// new project, and the check that a recalled patchbay's font is installed.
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
    // The stored size one point up or down, unbounded.
    void stepSize(int step);
    // The font the strips draw in, kept as the saved font.
    void setStripFont(const QString &font);
    void storeSize(const QString &size);

    ContainerControl1 &m_editor;
};
