#include "editor/commands/SelectionCommands.h"

#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"

void SelectionCommands::EnableDisableMenuItems()
{
    ContainerControl1 &e = m_editor;
    // A multi-selection has no single format to show: Merge, Draw and Bold
    // give way to look-alikes that do nothing.
    if (e.shift == 1) {
        const std::pair<PictureButton *, int> disabled[] = {
            {e.ToolButtonMergeDisabled, 902}, {e.ToolButtonDrawDisabled, 952}, {e.ToolButtonBoldDisabled, 1007}};
        for (const auto &[button, left] : disabled) {
            QRect r = localToEditor(button);
            r.moveTopLeft(QPoint(left, 15));
            setEditorGeometry(button, r);
            button->show();
        }
        e.ToolButtonMerge->hide();
        e.ToolButtonDraw->hide();
        e.ToolButtonBold->hide();
    } else if (e.shift == 0) {
        e.ToolButtonMerge->show();
        e.ToolButtonDraw->show();
        e.ToolButtonBold->show();
        e.ToolButtonMergeDisabled->hide();
        e.ToolButtonDrawDisabled->hide();
        e.ToolButtonBoldDisabled->hide();
    }
}

// Until the strips take clicks themselves, every click goes to the list.
bool SelectionCommands::CellClick(const StripSide &, int, int, int, int) { return false; }
