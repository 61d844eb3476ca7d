#pragma once

#include <QStringList>

class Canvas;
class ContainerControl1;
class Graphics;
class PictureButton;
class PopupMenu;
class QLabel;

// The spacing drop-down: a hidden panel under the toolbar's label-spacing
// group with the pop-ups of the built-in and the user-defined patchbay types
// and the Edit button of the user types. Choosing a type fills the toolbar's
// four spacing fields; the toolbar's Label Spacing button shows, pins and
// hides the panel. Positions are in editor coordinates.
struct SpacingDropdownControls {
    Canvas *CanvasSpacingDropdown = nullptr;
    // The panel's children, in creation order.
    Canvas *CanvasClose5 = nullptr;
    PictureButton *ToolButtonSmallEdit = nullptr;
    QLabel *SmallLabelRecall1 = nullptr;
    PopupMenu *UserBayCombo = nullptr;
    PopupMenu *SystemBayCombo = nullptr;
    Canvas *CanvasFonts2 = nullptr;
    Canvas *CanvasSystemSpacing = nullptr;
    Canvas *CanvasPrintalign1 = nullptr;

    void createSpacingDropdownControls(ContainerControl1 &editor);
    // Runs the Open handlers of the panel's pop-ups.
    void openSpacingDropdownControls();

    void CanvasSpacingDropdown_Paint(Graphics &g);
    bool CanvasClose5_MouseDown(int x, int y);
    void ToolButtonSmallEdit_MouseUp(int x, int y);
    void SystemBayCombo_Open();
    void SystemBayCombo_Change();
    void UserBayCombo_Change();
    // The user pop-up lists the names of the user types read from "user.bay"
    // and chooses the first, which fills the spacing fields.
    void listUserBays();
    // The user pop-up lists the user types as they stand, quietly and with
    // nothing chosen, so that entry k is type k once more.
    void relistUserBaysQuietly();

    // Chooses the first built-in type, which fills the spacing fields, also
    // when the pop-up shows it already.
    void chooseFirstSystemType();
    // Leaves the built-in pop-up with nothing chosen.
    void clearSystemTypeChoice();

private:
    // Copies fields 1 to 4 of a type into the spacing fields and clears the
    // other pop-up's selection.
    void choosePreset(const QStringList &preset, PopupMenu *other);

    ContainerControl1 *m_spacingEditor = nullptr;
};
