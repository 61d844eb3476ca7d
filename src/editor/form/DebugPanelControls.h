#pragma once

#include "editor/form/DebugPanelState.h"
#include "editor/form/Selection.h"

#include <QString>

class Canvas;
class ContainerControl1;
class Listbox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class ValueGrid;

// The debug panel, the debug prompt and the two key-polling timers.
//
// The panel (HiddenCanvas) stays hidden unless the access code is typed into
// the prompt, and is built only then. Several of its fields show the editor's
// live state all the same: TextRow and TextColumn the anchor cell of a
// selection, TextRow1 and TextColumn1 its end (empty when there is none),
// TextRecentRow the row of the recent-files list under the mouse,
// LabelCurrentFont and LabelCurrentFontPoint the font and size of the shown
// patchbay, and GridlistFontlist the installed fonts. The state itself lives
// in a DebugPanelState, there from the start; the fields show it once built
// and write their edits back. The ...Number() helpers read it as numbers
// held inside the strip.
//
// The timers copy the Command and Shift keys into the editor's Control and
// Dragging every 100 ms. Positions are in editor coordinates.
struct DebugPanelControls {
    // --- The panel, in creation order ---------------------------------------
    Canvas *HiddenCanvas = nullptr;
    QPushButton *OpenValueWindow = nullptr;
    QLabel *LabelTextRow3 = nullptr;
    QLabel *LabelTextColumn1 = nullptr;
    QLabel *LabelTextRow1 = nullptr;
    QLabel *LabelTextColumn = nullptr;
    QLabel *LabelTextRow = nullptr;
    QLineEdit *TextRowCurrent = nullptr;
    QLineEdit *TextColumn1 = nullptr;
    QLineEdit *TextRow1 = nullptr;
    QLineEdit *TextColumn = nullptr;
    QLineEdit *TextRow = nullptr;
    QLabel *LabelTextColumn2 = nullptr;
    QLineEdit *TextRecentRow = nullptr;
    QLabel *LabelCurrentFont = nullptr;
    QPushButton *ButtonPrintPreviewtemp = nullptr;
    Listbox *GridlistFontlist = nullptr;
    QPushButton *PastWindowButton = nullptr;
    QPushButton *OpenUndoRedo = nullptr;
    QLabel *LabelCurrentFontPoint = nullptr;
    QPushButton *OpenValueWindow1 = nullptr;
    QPushButton *ButtonDisable = nullptr;
    QLabel *LabelDragging = nullptr;
    QLineEdit *TextDragging = nullptr;
    QLabel *LabelControl = nullptr;
    QLineEdit *TextControl = nullptr;
    QLabel *labelDebug = nullptr;
    QCheckBox *CheckBox1 = nullptr;

    // --- The key-polling timers, created after the recent-files list -----------
    QTimer *controlkey = nullptr;
    QTimer *Shiftkey = nullptr;

    // --- The debug prompt, the editor's last controls ------------------------
    QLineEdit *DebugPrompt = nullptr;
    QLabel *LabelDebugPrompt = nullptr;

    DebugPanelControls() = default;
    DebugPanelControls(const DebugPanelControls &) = delete;
    DebugPanelControls &operator=(const DebugPanelControls &) = delete;
    // Leaves no value window showing a grid that is gone.
    ~DebugPanelControls();

    // Remembers the editor; the panel itself is built when first needed.
    void createDebugPanelControls(ContainerControl1 &editor);
    // Builds the panel and its controls, hidden, binds their events and fills
    // them from the state, the first time it is called.
    void ensureDebugPanel();
    // Creates the two key-polling timers and starts them.
    void createKeyTimers(ContainerControl1 &editor);
    // Creates the debug prompt and its caption, hidden.
    void createDebugPrompt(ContainerControl1 &editor);
    // Runs what the Open handlers of the panel's controls do outside the
    // panel, from the state.
    void openDebugPanelControls();

    // Shows the debug panel when hidden, hides it when shown.
    void toggleDebugPanel();
    // Whether the debug panel is on screen; false before it is first built.
    bool debugPanelShown() const;
    // Shows the debug prompt and its caption for good (the menu item
    // "Debug"); nothing hides them again.
    void showDebugPrompt();

    // --- Reading the state fields as numbers ------------------------------------
    // The text read as a number (text to number, whole part), held between
    // low and high.
    static int clampedNumber(const QString &text, int low, int high);
    // Row (0 or 1) and column (0 to 48) of the selection's anchor cell.
    int anchorRowNumber() const;
    int anchorColumnNumber() const;
    // Whether a Shift-click has set the end of a multi-selection.
    bool hasSelectionEnd() const;
    // Row and column of the selection's end, held in the strip likewise.
    int endRowNumber() const;
    int endColumnNumber() const;
    // The whole selection at once: the numbers above and the editor's
    // RowsSelected. The one road to the selection outside this panel.
    Selection selection() const;
    // The recent-files row under the mouse: -1 for none and for any value
    // outside 0 .. rowCount - 1.
    int recentRowNumber(int rowCount) const;

    // --- Writing the selection fields ----------------------------------------------
    // The anchor cell of a selection (TextRow, TextColumn).
    void setSelectionAnchor(int row, int column);
    // The end of a multi-selection (TextRow1, TextColumn1); clearSelectionEnd
    // empties both, as when a multi-selection ends.
    void setSelectionEnd(int row, int column);
    void clearSelectionEnd();
    // No anchor and no end, as before the first click.
    void clearSelection();
    // The row of the last Shift-click, shown in TextRowCurrent.
    void showShiftClickRow(int row);
    // Whether "Show Label Measurments" is ticked: the layout then tells its
    // numbers in messages.
    bool showsLabelMeasurements() const;
    // The recent-files row under the pointer (-1 for none).
    void setRecentRowNumber(int row);

    // --- The state the panel shows ------------------------------------------------------
    const DebugPanelState &debugState() const { return m_state; }
    // The shown patchbay's font name and size as the font labels hold them.
    void showFontName(const QString &name);
    void showFontSize(const QString &size);
    // The installed font families, listed in GridlistFontlist.
    void addInstalledFont(const QString &family);
    void clearInstalledFonts();

    // --- Handlers ---------------------------------------------------------------
    void OpenValueWindow_Action();
    void ButtonPrintPreviewtemp_Action();
    void PastWindowButton_Action();
    void OpenUndoRedo_Action();
    void LabelCurrentFontPoint_Open();
    void OpenValueWindow1_Action();
    void ButtonDisable_Action();
    void DebugPrompt_TextChange();
    void controlkey_Action();
    void Shiftkey_Action();

private:
    // The field that shows a text of the state, or null before the panel is
    // built.
    QLineEdit *fieldOf(QString DebugPanelState::*text) const;
    // Sets a text of the state and the field that shows it.
    void setStateText(QString DebugPanelState::*text, const QString &value);
    void buildDebugPanel();
    void showStateOnPanel();

    DebugPanelState m_state;
    ContainerControl1 *m_debugEditor = nullptr;
    // The editor's grid, kept apart: the editor's own members are gone by
    // the time this part of it is destroyed.
    const ValueGrid *m_debugGrid = nullptr;
};
