#pragma once

#include <QStringList>

#include <functional>
#include <optional>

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

    // The user types live in their own window, above the editor; the
    // program connects these when it builds the editor. userBayRow gives the
    // five fields of a user type by its row, none past the list's end;
    // openUserBays reads "user.bay" into that list and refills UserBayCombo;
    // showUserBays shows the user types dialog, modal; newUserBay shows it
    // with one more row, holding the four spacing values given (height,
    // width, points, group spacing), whose name opens for typing.
    std::function<std::optional<QStringList>(int row)> userBayRow;
    std::function<void()> openUserBays;
    std::function<void()> showUserBays;
    std::function<void(const QStringList &spacing)> newUserBay;

    void createSpacingDropdownControls(ContainerControl1 &editor);
    // Runs the Open handlers of the panel's pop-ups.
    void openSpacingDropdownControls();

    void CanvasSpacingDropdown_Paint(Graphics &g);
    bool CanvasClose5_MouseDown(int x, int y);
    void ToolButtonSmallEdit_MouseUp(int x, int y);
    void SystemBayCombo_Open();
    void SystemBayCombo_Change();
    void UserBayCombo_Change();

private:
    // Copies fields 1 to 4 of a type into the spacing fields and clears the
    // other pop-up's selection.
    void choosePreset(const QStringList &preset, PopupMenu *other);

    ContainerControl1 *m_spacingEditor = nullptr;
};
