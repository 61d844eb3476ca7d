#pragma once

#include <QStringList>

#include <array>
#include <optional>

class Canvas;
class ContainerControl1;
class Graphics;
class PictureButton;
class PopupMenu;
class QLabel;

// The strip right under the toolbar and its two drop-down panels: the
// copy-label panel (From and To pop-ups and a Copy button that copies one
// patchbay's labels onto another) and the colour palette (seven buttons that
// give the current cell or the selection a colour code). Positions are in
// editor coordinates. The strip is the editor's first control; each panel is
// built, hidden, the first time it is needed (ensureCopyLabelPanel(),
// ensureColourPalette()), and its pointers are null until then. What a panel
// shows is kept here, so that commands and painters reach it either way.
struct ColourPaletteControls {
    Canvas *CanvasTopBackground = nullptr;

    // The copy-label panel and its children, in creation order.
    Canvas *CanvasCopyLabel = nullptr;
    PopupMenu *PatchbayInventoryCopyTO = nullptr;
    PictureButton *ToolButtonSmallCopyLabel = nullptr;
    QLabel *SmallLabelCopy = nullptr;
    Canvas *CanvasClose6 = nullptr;
    QLabel *LabelFrom = nullptr;
    QLabel *LabelTo = nullptr;
    PopupMenu *PatchbayInventoryCopyFROM = nullptr;

    // The colour palette and its children, in creation order: the colour
    // buttons from right to left.
    Canvas *CanvasColorDropdown = nullptr;
    Canvas *CanasClose4 = nullptr;
    PictureButton *ToolButtonRed = nullptr;
    PictureButton *ToolButtonPurple = nullptr;
    PictureButton *ToolButtonBlue = nullptr;
    PictureButton *ToolButtonGreen = nullptr;
    PictureButton *ToolButtonOrange = nullptr;
    PictureButton *ToolButtonYellow = nullptr;
    PictureButton *ToolButtonWhite = nullptr;
    Canvas *CanvasPrintalign2 = nullptr;

    // The colour buttons by colour code: White 0 to Red 6; null until the
    // palette is built.
    std::array<PictureButton *, 7> colourButtons() const;

    // --- The copy-label panel ------------------------------------------------------
    // Builds the panel the first time; does nothing later.
    void ensureCopyLabelPanel();
    void showCopyLabelPanel();
    // Both pop-ups' rows, their selections kept quietly (none where the row
    // is gone).
    void showCopyLabelEntries(const QStringList &entries);
    // The patchbay indexes (0 to 18, -1 for none) the two pop-ups show.
    int copyLabelFromIndex() const;
    int copyLabelToIndex() const;

    // --- The colour palette --------------------------------------------------------
    // Builds the palette the first time; does nothing later.
    void ensureColourPalette();
    // The button the strips' painting shows pressed: the current cell's
    // colour code, or none; the others show their plain picture.
    void showPressedColour(std::optional<int> code);

    void createColourPaletteControls(ContainerControl1 &editor);
    // Runs the Open handlers of the copy-label panel's pop-ups.
    void openColourPaletteControls();

    void CanvasCopyLabel_Paint(Graphics &g);
    void CanvasColorDropdown_Paint(Graphics &g);
    bool CanvasClose6_MouseDown(int x, int y);
    bool CanasClose4_MouseDown(int x, int y);
    void PatchbayInventoryCopyTO_Open();
    void PatchbayInventoryCopyFROM_Open();

    // The colour buttons' handlers, shared by all seven: (code) is the
    // button's colour code.
    bool colourButton_MouseDown(int code);
    void colourButton_MouseEnter(int code);
    void colourButton_MouseExit(int code);
    void colourButton_MouseUp(int code);

private:
    void createCopyLabelPanel();
    void createColourPalette();
    void showCopyLabelChoice();
    void showColourButtonPictures();
    // True while the colour code of the current column, in the upper or the
    // lower strip of the shown patchbay, is (code): the button then keeps the
    // pressed picture the strip's painting gave it.
    bool colourButtonKeepsPicture(int code) const;

    ContainerControl1 *m_paletteEditor = nullptr;
    // What the copy-label pop-ups show: one list of rows for both, and each
    // one's choice; a built pop-up shows them and writes a choice back.
    QStringList m_copyLabelEntries;
    int m_copyLabelFrom = -1;
    int m_copyLabelTo = -1;
    // The colour code whose button shows pressed.
    std::optional<int> m_pressedColour;
};
