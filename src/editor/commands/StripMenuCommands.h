#pragma once

class ContainerControl1;
class QAction;
class QMenu;
class QString;
class StripSide;

// The context menu of the label strips, the same on both strips and inside
// their edit fields: the formatting commands for the current cell or the
// multi-selection, the presets, the colours, Delete, Copy and Paste. The
// commands work on the strip GridSelected names, whichever strip asked.
class StripMenuCommands {
public:
    explicit StripMenuCommands(ContainerControl1 &editor) : m_editor(editor) {}

    // Fills the menu afresh from the multi-selection; always shows it.
    bool ConstructContextualMenu(const StripSide &side, QMenu *base, int x, int y);
    // Runs the command of the chosen item's caption; always handled, also
    // when no command has that caption (a separator, "Insert").
    bool ContextualMenuAction(const StripSide &side, QAction *item);

private:
    void runCaption(const QString &caption);

    ContainerControl1 &m_editor;
};
