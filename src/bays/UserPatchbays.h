#pragma once

#include <QStringList>
#include <QWidget>

class Canvas;
class Graphics;
class PlainList;
class QPushButton;
class UserBayList;

// "User Patchbays": the dialog over the user's patchbay types. Its list
// GridlistUserBays shows the types' list, which the program keeps, and every
// edit made in it goes to that list. The dialog lives hidden from start-up
// on, and New closes it; "user.bay" is read and written through it. Shown,
// it is modal: the user edits the types in place, adds, deletes and imports
// rows, and ends with "Save and Exit" (which writes "user.bay") or "Cancel".
//
// The dialog keeps its own current cell (mRow, mColumn), painted blue, moved
// by clicks and the arrow keys; Return edits it, Backspace and Delete empty
// it. It is distinct from the list's row selection, which is not drawn and is
// what "Delete" removes.
class UserPatchbays : public QWidget {
    Q_OBJECT
public:
    // Building the dialog gives the types' list the rows of a new list: one
    // empty row. The list must outlive the dialog.
    explicit UserPatchbays(UserBayList &types, QWidget *parent = nullptr);
    ~UserPatchbays() override;

    static constexpr int FormWidth = 537;
    static constexpr int FormHeight = 300;

    // --- State ------------------------------------------------------------------
    int mRow = 0;        // the current cell
    int mColumn = 0;
    bool mEditing = false; // an edit opened by the dialog is under way
    // Raised by one for every type OpenUserBays reads, which the editor's
    // user pop-up then lists; never reset. The list is built with this many
    // rows plus one.
    int UserPatchbayRows = 0;

    // --- Controls ---------------------------------------------------------------
    PlainList *GridlistUserBays = nullptr;
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *BottonNew = nullptr;
    QPushButton *ButtonDelete = nullptr;
    Canvas *CanvasHeight = nullptr;
    Canvas *CanvasPoints = nullptr;
    Canvas *CanvasGaps = nullptr;
    Canvas *CanvasWidth = nullptr;
    Canvas *CanvasPrintalign1 = nullptr;
    QPushButton *ButtonImport = nullptr;

    // --- The types and "user.bay" -----------------------------------------------------
    UserBayList &types() const { return m_types; }
    // Replaces the types with those in "user.bay"; the editor's user pop-up
    // then lists them and chooses the first.
    void OpenUserBays();
    // Writes the list to "user.bay", renews "userbackup.bay", then reads the
    // file back with OpenUserBays. False when "user.bay" could not be
    // written (the message saying so, and why, has been shown); nothing else
    // changed then.
    bool SaveUserBays();
    // Appends the types of a ".bay" file the user chooses; writes nothing.
    void Import();

    // --- Editing ------------------------------------------------------------------
    // Opens the in-place editor on a cell and makes it the current cell.
    void EditCurrentCell(int row, int column);
    // Makes the last row current and opens its Name for editing; the current
    // column stays where it was.
    void SetCurrentRow();

    // Shows the dialog, modal, in front.
    void showModal();
    // Shows the dialog with one more row: an empty Name, then the four
    // spacing values (height, width, points, group spacing) as given, with
    // the Name open for editing.
    void offerPreset(const QStringList &spacing);

    // --- Event handlers -----------------------------------------------------------------
    bool GridlistUserBays_CellBackgroundPaint(Graphics &g, int row, int column);
    void GridlistUserBays_DoubleClick();
    bool GridlistUserBays_CellClick(int row, int column, int x, int y);
    void GridlistUserBays_CellAction(int row, int column);
    bool GridlistUserBays_KeyDown(const QString &key);
    void GridlistUserBays_Open();
    void GridlistUserBays_CellGotFocus(int row, int column);
    bool GridlistUserBays_CellTextPaint(Graphics &g, int row, int column, int x, int y);
    bool GridlistUserBays_CellKeyDown(int row, int column, const QString &key);
    // Text that reaches an open editor without a key (a paste, a drop).
    void GridlistUserBays_CellTextChange(int row, int column);
    void ButtonOK_Action();
    // Hides the dialog without writing. The menus' Escape calls it too.
    void ButtonCancel_Action();
    void BottonNew_Action();
    void ButtonDelete_Action();
    void ButtonImport_Action();
    void Event_Open();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void bindHandlers();

    // GridlistUserBays follows the types' list row by row and cell by cell.
    void followTypes();
    void showAllTypes();
    // Whether the current cell names a cell of the list.
    bool currentCellExists() const;
    static void showMissingFile();

    UserBayList &m_types;
    // Set while GridlistUserBays follows the types: an edit the list ends
    // then is not written back.
    bool m_followingTypes = false;
};
