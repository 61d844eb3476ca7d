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
//
// The panel is built the first time it shows; until then its pointers are
// null. What the pop-ups hold (the user types' names and each pop-up's
// choice) lives here, so the calls below work whether or not it is built.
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

    // Remembers the editor and follows the user types; builds nothing.
    void createSpacingDropdownControls(ContainerControl1 &editor);
    // Builds the panel the first time, filled with the pop-ups' rows and
    // choices as they stand; does nothing later.
    void ensureSpacingDropdown();
    // Hides the panel where it was built.
    void hideSpacingDropdown();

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
    // Leaves both pop-ups with nothing chosen: the spacing fields were typed.
    void clearBayTypeChoices();

private:
    // Chooses a row of a pop-up: a type behind it fills the spacing fields
    // and clears the other pop-up's choice; -1 or a row without a type
    // changes nothing else.
    void chooseSystemType(int row);
    void chooseUserType(int row);
    // Copies fields 1 to 4 of a type into the spacing fields.
    void fillSpacing(const QStringList &preset);
    // The pop-ups, where built, show the choices held here.
    void showSystemTypeChoice();
    void showUserTypeChoice();
    // The user pop-up's rows, then its choice.
    void showUserTypes();

    ContainerControl1 *m_spacingEditor = nullptr;
    // The user pop-up's rows, and each pop-up's chosen row (-1 for none).
    QStringList m_userTypeNames;
    int m_userTypeRow = -1;
    int m_systemTypeRow = -1;
};
