#pragma once

class ContainerControl1;
class QAction;
class QMenu;

// The label area's context menu, "Recall Patchbay Label": the 19 patchbays,
// each shown at once when chosen, then Copy Label and Import Label. Built
// afresh at each right-click, so the empty marks follow the value grid.
class PatchbayMenuCommands {
public:
    explicit PatchbayMenuCommands(ContainerControl1 &editor) : m_editor(editor) {}

    // Adds the menu to base; none during a multi-selection (False then).
    bool ConstructContextualMenu(QMenu *base, int x, int y);
    // Carries out the chosen entry; True after a patchbay was recalled.
    bool ContextualMenuAction(const QAction *item);

private:
    ContainerControl1 &m_editor;
};
