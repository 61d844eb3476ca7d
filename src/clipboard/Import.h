#pragma once

#include <QPointer>
#include <QWidget>

class Canvas;
class ContainerControl1;
class PictureButton;
class PopupMenu;
class QLabel;
class QPushButton;

// "Import Label": the second step of importing a patchbay label. The user
// picks one of the 19 patchbays of the file just read (the editor's import
// grid) and the patchbay of the open project that receives it, then presses
// Import, which copies it and shows the shown patchbay again, or Cancel.
// Either ends the dialog, as does its close box, which acts as Cancel; every
// Import Label builds a new one. It is application-modal without a loop of
// its own: showing it returns at once.
class Import : public QWidget {
    Q_OBJECT
public:
    static constexpr int FormWidth = 451;
    static constexpr int FormHeight = 144;

    // The dialog over the editor's grids, hidden until shown. It deletes
    // itself when it closes.
    explicit Import(ContainerControl1 &editor, QWidget *parent = nullptr);
    ~Import() override;

    // --- Controls, in creation order ------------------------------------------
    QPushButton *CancelButton = nullptr;
    Canvas *CanvasCopyLabel = nullptr;
    PopupMenu *PatchbayInventoryCopyTO = nullptr;
    PictureButton *ToolButtonSmallCopyLabel = nullptr;
    QLabel *SmallLabelCopy = nullptr;
    QLabel *LabelFrom = nullptr;
    PopupMenu *PatchbayInventoryCopyFROM = nullptr;
    QLabel *LabelTo = nullptr;

    // Fills both pop-ups with the 19 patchbays and their empty marks: From
    // from the import grid, To from the project.
    void ImportRebuildDropdown();

    // --- Handlers -----------------------------------------------------------------
    void CancelButton_Action();
    // The Import button's release: the copy, the recall, the end.
    void ToolButtonSmallCopyLabel_MouseUp();
    // Centres the dialog on the main screen's available area, measured
    // from the screen's origin.
    void Event_Open();

private:
    void CreateControls();

    QPointer<ContainerControl1> m_editor;
};
