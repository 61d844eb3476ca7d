#pragma once

#include "editor/form/ShownFont.h"
#include "editor/form/StripSpacing.h"
#include "editor/strips/StripSide.h"

#include <QStringList>

#include <optional>

class Canvas;
class ContainerControl1;
class DropdownButton;
class PictureButton;
class PopupMenu;
class QFrame;
class QLabel;
class QLineEdit;

// The toolbar across the top of the editor and the controls on it, from left
// to right: File and Print; the label-spacing group (the Label Spacing
// button, the four spacing fields with their icons, Apply and Save); the
// patchbay and preset pop-ups with Recall and Insert; Undo and Redo; the
// colour-palette, Copy and Paste buttons; Merge, Draw Line and Bold with
// their hidden disabled look-alikes; the font pop-ups with Font Size Bigger
// and Smaller; Help. Positions are in editor coordinates, which are the
// toolbar's own since it lies at (0, 0).
struct ToolbarControls {
    Canvas *CanvasToolBar = nullptr;

    // In creation order; later controls lie in front of earlier ones.
    PopupMenu *FontMenu = nullptr;
    QFrame *Separator5 = nullptr;
    QFrame *Separator1 = nullptr;
    QLineEdit *TextFieldGaps = nullptr;
    QLineEdit *TextFieldPoints = nullptr;
    QLineEdit *TextFieldWidth = nullptr;
    QLineEdit *TextFieldHeight = nullptr;
    QFrame *Separator2 = nullptr;
    QFrame *Separator6 = nullptr;
    QFrame *Separator4 = nullptr;
    Canvas *CanvasWidth = nullptr;
    Canvas *CanvasHeight = nullptr;
    Canvas *CanvasPoints = nullptr;
    Canvas *CanvasGaps = nullptr;
    Canvas *CanvasFontsSelect = nullptr;
    PopupMenu *PatchbayInventoryCombo = nullptr;
    PopupMenu *SystemPresetCombo = nullptr;
    Canvas *CanvasFonts7 = nullptr;
    Canvas *CanvasSystemSpacing2 = nullptr;
    QFrame *Separator3 = nullptr;
    PictureButton *ToolButtonLabel = nullptr;
    PictureButton *ToolButtonMerge = nullptr;
    PictureButton *ToolButtonFontDown = nullptr;
    PictureButton *ToolButtonFontUp = nullptr;
    PictureButton *ToolButtonBold = nullptr;
    PictureButton *ToolButtonColorSwatch = nullptr;
    PictureButton *ToolButtonHelp = nullptr;
    PictureButton *ToolButtonPrint = nullptr;
    PictureButton *ToolButtonFile = nullptr;
    PictureButton *ToolbuttonUndo = nullptr;
    PictureButton *ToolButtonDraw = nullptr;
    PictureButton *ToolbuttonPaste1 = nullptr;
    PictureButton *ToolbuttonCopy = nullptr;
    PictureButton *ToolbuttonRedo = nullptr;
    PictureButton *ToolButtonSmallInsert = nullptr;
    QLabel *SmallLabelInsert = nullptr;
    PictureButton *ToolButtonSmallRecall = nullptr;
    QLabel *SmallLabelRecall = nullptr;
    PictureButton *ToolButtonSmallSave = nullptr;
    QLabel *SmallLabelSave = nullptr;
    PictureButton *ToolButtonSmallApply = nullptr;
    QLabel *SmallLabelApply = nullptr;
    Canvas *CanvasFontsPoints1 = nullptr;
    PopupMenu *ComboFontSize = nullptr;
    PictureButton *ToolButtonDrawDisabled = nullptr;
    PictureButton *ToolButtonMergeDisabled = nullptr;
    PictureButton *ToolButtonBoldDisabled = nullptr;

    // Creates the toolbar and its controls and binds their events.
    void createToolbarControls(ContainerControl1 &editor);
    // Runs the Open handlers of the toolbar's pop-ups, in creation order.
    void openToolbarControls();

    // --- The four spacing fields as one value ----------------------------------------------
    StripSpacing spacing() const;
    // Fills the four fields, Height, Width, Points, Group Spacing in turn.
    void setSpacing(const StripSpacing &spacing);
    // Fills one field, named by its settings column (PatchbayBlock::Height ...).
    void setSpacingField(int settingsColumn, const QString &text);

    // --- The patchbay and preset pop-ups -------------------------------------------------------
    // The patchbay the pop-up shows, 1 to 19: no selection and the command
    // rows are held among them.
    int shownBay() const;
    // Selects patchbay (bay) in the pop-up; a new row runs its change
    // handling, as a choice there does.
    void setShownBay(int bay);
    // The pop-up's rows, its selection kept quietly.
    void showPatchbayEntries(const QStringList &entries);
    // The preset pop-up's index (-1 for none), and a selection there that
    // runs no command.
    int labelPresetIndex() const;
    void showLabelPreset(int index);

    // --- The look of the format and undo buttons ---------------------------------------------
    // Merge, Draw Line and Bold pressed (the current cell has the format) or
    // up.
    void showMergePressed(bool pressed);
    void showLinePressed(bool pressed);
    void showBoldPressed(bool pressed);
    // During a multi-selection, which has no single format to show, Merge,
    // Draw Line and Bold give way to look-alikes that do nothing.
    void showFormatLookAlikes(bool shown);
    // Undo and Redo, each enabled with its picture or disabled.
    void showUndoRedo(bool undo, bool redo);
    // Shows the colour palette pinned open, as a press on the colour button
    // does.
    void pinColourPaletteOpen();

    // --- The shown font ------------------------------------------------------------------------
    // The font labels; the strips may draw something else (a font this
    // system lacks, a size not yet stored).
    ShownFont shownFont() const;
    // Shows a recalled patchbay's font: the name in the font label and the
    // strips, the size in the size label and the size pop-up (no row for a
    // size it has none for), the strips drawing it 3 larger. Where that moves
    // the size pop-up to another row, the pop-up's change runs as a chosen
    // size does: it stores the size into the shown patchbay and marks the
    // project changed.
    void setShownFont(const QString &name, int size);
    // The pieces the font commands change on their own.
    void setShownFontName(const QString &name);
    void setShownFontSize(const QString &size);
    void setStripFont(const QString &name);
    void setStripTextSize(double size);
    double stripTextSize() const;
    // The font pop-up's and the size pop-up's choice; none with no row.
    std::optional<QString> chosenFontName() const;
    std::optional<double> chosenFontSize() const;
    // Selects a row of the font pop-up (a change when it is another row).
    void chooseFontRow(int row);
    // Selects the default size, "10", running the size change even when
    // the pop-up is on it already.
    void chooseDefaultFontSize();
    // The installed fonts' row of a font name, letter case aside: the last
    // one when several match; -1 for a font that is not installed.
    int installedFontRow(const QString &name) const;

    // --- Handlers that depart from a picture button's usual behaviour ---------------
    bool ToolButtonFile_MouseDown(int x, int y);
    void ToolButtonFile_MouseUp(int x, int y);
    bool ToolButtonPrint_MouseDown(int x, int y);
    void ToolButtonPrint_MouseUp(int x, int y);
    void ToolButtonLabel_MouseEnter();
    void ToolButtonLabel_MouseExit();
    bool ToolButtonLabel_MouseDown(int x, int y);
    void ToolButtonLabel_MouseUp(int x, int y);
    void ToolButtonColorSwatch_MouseEnter();
    void ToolButtonColorSwatch_MouseExit();
    bool ToolButtonColorSwatch_MouseDown(int x, int y);
    void ToolButtonColorSwatch_MouseUp(int x, int y);
    void ToolButtonSmallApply_MouseUp(int x, int y);
    void ToolButtonSmallSave_MouseUp(int x, int y);
    void ToolButtonSmallRecall_MouseUp(int x, int y);
    void ToolButtonFontUp_MouseUp(int x, int y);
    void ToolButtonFontDown_MouseUp(int x, int y);
    // Merge, Draw Line and Bold show their pressed picture while the current
    // cell has their format, so they tell the cell's state at a glance.
    void ToolButtonMerge_MouseEnter();
    void ToolButtonMerge_MouseExit();
    void ToolButtonMerge_MouseUp(int x, int y);
    void ToolButtonDraw_MouseEnter();
    void ToolButtonDraw_MouseExit();
    void ToolButtonDraw_MouseUp(int x, int y);
    void ToolButtonBold_MouseEnter();
    void ToolButtonBold_MouseExit();
    void ToolButtonBold_MouseUp(int x, int y);

    // --- Spacing fields -------------------------------------------------------------------
    bool TextFieldHeight_KeyDown(const QString &key);
    bool TextFieldWidth_KeyDown(const QString &key);
    bool TextFieldPoints_KeyDown(const QString &key);
    bool TextFieldGaps_KeyDown(const QString &key);

    // --- Pop-ups -----------------------------------------------------------------------------
    void PatchbayInventoryCombo_Open();
    void PatchbayInventoryCombo_Change();
    void SystemPresetCombo_Open();
    void FontMenu_Open();
    void FontMenu_Change();
    void ComboFontSize_Open();
    void ComboFontSize_Change();

private:
    QLineEdit *spacingFieldOf(int settingsColumn) const;
    void createSpacingGroup();
    void createPatchbayGroup();
    void createEditGroup();
    void createFontGroup();
    void bindToolbarHandlers();
    // The Label Spacing button and the colour button over their panels.
    DropdownButton labelSpacingDropdown() const;
    DropdownButton colourDropdown() const;
    // The key rule every spacing field shares; it first clears both spacing
    // pop-ups' selection, so a chosen type always matches the fields.
    bool spacingFieldKeyDown(QLineEdit *field, const QString &key);
    // Steps ComboFontSize by one row after the font command; nothing at either
    // end of its rows.
    void stepFontSize(int step);
    // True while the focused strip's current cell holds exactly "1" in the
    // grid row of (attribute); with no strip focused, never.
    bool formatFlagSet(StripSide::Attribute attribute) const;
    // The button's pressed picture while the flag is set, else (picture).
    void showFormatFlag(PictureButton *button, StripSide::Attribute attribute, const QString &picture);

    ContainerControl1 *m_toolbarEditor = nullptr;
};
