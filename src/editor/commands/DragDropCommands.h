#pragma once

class ContainerControl1;
class QMimeData;
class StripSide;
struct ListDragItem;

// Drag and drop of labels within and between the strips.
class DragDropCommands {
public:
    explicit DragDropCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void DragDropOutofBounds();

    bool MouseDown(const StripSide &side, int x, int y);
    bool DragRow(const StripSide &side, ListDragItem &drag, int row);
    bool DragOver(const StripSide &side, int x, int y, const QMimeData *drag, int action);
    void DropObject(const StripSide &side, const QMimeData *drag, int x, int y, int action);

private:
    [[maybe_unused]] ContainerControl1 &m_editor;
};
