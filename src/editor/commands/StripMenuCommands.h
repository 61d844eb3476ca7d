#pragma once

class ContainerControl1;
class QAction;
class QMenu;
class StripSide;

// The context menus of the label strips and of the label area.
class StripMenuCommands {
public:
    explicit StripMenuCommands(ContainerControl1 &editor) : m_editor(editor) {}

    bool ConstructContextualMenu(const StripSide &side, QMenu *base, int x, int y);
    bool ContextualMenuAction(const StripSide &side, QAction *item);

private:
    [[maybe_unused]] ContainerControl1 &m_editor;
};
