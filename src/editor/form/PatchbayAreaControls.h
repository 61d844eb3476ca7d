#pragma once

#include "platform/PlainTextField.h"

#include <QKeySequence>
#include <QString>

class Canvas;
class ContainerControl1;
class Graphics;
class PlainList;
class StripSide;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
struct ListDragItem;

namespace ListboxModule {
class ListboxMergable;
class MergedLBEF;
} // namespace ListboxModule

// The controls of the editor that show one patchbay: the label area with the
// two label strips, their in-place edit fields, the two jack strips and the
// current-patchbay caption; below it the two project fields with their
// captions. Positions are in editor coordinates.
struct PatchbayAreaControls {
    // In creation order.
    Canvas *CanvasPatchbay = nullptr;
    ListboxModule::ListboxMergable *GridList = nullptr;
    ListboxModule::MergedLBEF *MergedLBEF1 = nullptr;
    PlainList *GridListPatchPoints = nullptr;
    ListboxModule::ListboxMergable *GridList2 = nullptr;
    ListboxModule::MergedLBEF *MergedLBEF2 = nullptr;
    PlainList *GridListPatchPoints2 = nullptr;
    QLabel *LabelCurrentBay = nullptr;
    PlainTextField *TextPatchbayNotes = nullptr;
    QLabel *CientNotesLabel = nullptr;
    QLineEdit *TextClientName = nullptr;
    QLabel *CientNameLabel = nullptr;

    // Creates the controls as children of the editor (or of the label area)
    // and binds their events to the handlers below.
    void createPatchbayAreaControls(ContainerControl1 &editor);
    // Runs the Open handlers of these controls, in creation order.
    void openPatchbayAreaControls();

    // Hides or shows the label area with everything on it; its repaint.
    void setLabelAreaShown(bool shown);
    void repaintLabelArea();
    // The label area's left edge in the editor: the strips are laid out
    // from it.
    int labelAreaLeft() const;

    // --- The caption and the project fields --------------------------------------
    // "Patchbay (bay)" over the strips.
    void showBayCaption(int bay);
    // The client name as its cell keeps it: without blanks at its ends.
    QString clientName() const;
    // The notes as their cell keeps them: line ends as U+2028, no blanks at
    // the ends.
    QString notesCell() const;
    // Fills both fields, the notes from their cell with its line ends shown
    // as such; a field whose text keeps to its cell already stays as it is.
    // Filling is no typing: the change handlers stay quiet.
    void showProjectFields(const QString &clientName, const QString &notesCell);
    // Fills one field as quietly; a field that shows the text already is
    // left as it is, with its cursor and its own undo.
    void showClientName(const QString &clientName);
    void showNotesCell(const QString &notesCell);
    // Empties both fields, as quietly.
    void clearProjectFields();

    // --- Label area ------------------------------------------------------------
    bool CanvasPatchbay_ConstructContextualMenu(QMenu *base, int x, int y);
    bool CanvasPatchbay_ContextualMenuAction(QAction *item);

    // --- Upper label strip ---------------------------------------------------------
    void GridList_DoubleClick();
    bool GridList_CellClick(int row, int column, int x, int y);
    bool GridList_CellBackgroundPaint(Graphics &g, int row, int column, bool selected);
    bool GridList_KeyDown(const QString &key);
    bool GridList_CellKeyDown(int row, int column, const QString &key);
    bool GridList_CellClipboardKey(int row, int column, QKeySequence::StandardKey command);
    void GridList_CellLostFocus(int row, int column);
    void GridList_CellTextChange(int row, int column);
    bool GridList_ConstructContextualMenu(QMenu *base, int x, int y);
    bool GridList_ContextualMenuAction(QAction *item);
    void GridList_Open();
    bool GridList_MouseDown(int x, int y);
    bool GridList_DragRow(ListDragItem &drag, int row);
    bool GridList_DragOver(int x, int y, const QMimeData *drag, int action);
    void GridList_DropObject(const QMimeData *drag, int x, int y, int action);
    void GridList_DragEnded();

    // --- Lower label strip ---------------------------------------------------------
    void GridList2_DoubleClick();
    bool GridList2_CellClick(int row, int column, int x, int y);
    bool GridList2_CellBackgroundPaint(Graphics &g, int row, int column, bool selected);
    bool GridList2_KeyDown(const QString &key);
    bool GridList2_CellKeyDown(int row, int column, const QString &key);
    bool GridList2_CellClipboardKey(int row, int column, QKeySequence::StandardKey command);
    void GridList2_CellLostFocus(int row, int column);
    void GridList2_CellTextChange(int row, int column);
    bool GridList2_ConstructContextualMenu(QMenu *base, int x, int y);
    bool GridList2_ContextualMenuAction(QAction *item);
    void GridList2_Open();
    bool GridList2_MouseDown(int x, int y);
    bool GridList2_DragRow(ListDragItem &drag, int row);
    bool GridList2_DragOver(int x, int y, const QMimeData *drag, int action);
    void GridList2_DropObject(const QMimeData *drag, int x, int y, int action);
    void GridList2_DragEnded();

    // --- In-place edit fields ----------------------------------------------------------
    bool MergedLBEF1_KeyDown(const QString &key);
    bool MergedLBEF2_KeyDown(const QString &key);

    // --- Jack strips -----------------------------------------------------------------
    void GridListPatchPoints_Open();
    bool GridListPatchPoints_CellBackgroundPaint(Graphics &g, int row, int column);
    bool GridListPatchPoints_CellTextPaint(Graphics &g, int row, int column, int x, int y);
    void GridListPatchPoints2_Open();
    bool GridListPatchPoints2_CellBackgroundPaint(Graphics &g, int row, int column);
    bool GridListPatchPoints2_CellTextPaint(Graphics &g, int row, int column, int x, int y);

    // --- Caption and project fields ------------------------------------------------------
    void LabelCurrentBay_Open();
    bool TextClientName_KeyDown(const QString &key);
    void TextClientName_TextChange();
    void TextClientName_LostFocus();
    bool TextPatchbayNotes_KeyDown(const QString &key);
    void TextPatchbayNotes_TextChange();
    void TextPatchbayNotes_LostFocus();

private:
    // One binding function per control or strip, so that a change in how
    // lists report their events touches one place.
    void bindCanvasPatchbay();
    // Binds a label strip (1 or 2), its edit field and its jack strip to the
    // twin handlers of that strip.
    void bindStrip(int number);
    void bindProjectFields();
    // One project field's key, focus-loss and text-change handlers; clean
    // holds pasted or dropped text to the fields' rule.
    template <typename Field, typename Changed, typename Clean>
    void bindProjectField(Field *field, Changed changed, Clean clean,
                          bool (PatchbayAreaControls::*keyDown)(const QString &),
                          void (PatchbayAreaControls::*lostFocus)(),
                          void (PatchbayAreaControls::*textChange)());
    // The notes field shows the notes of a cell, quietly.
    void fillNotes(const QString &notesCell);
    // The strip a twin handler hands to its command.
    StripSide stripSide(int number) const;
    // A jack strip's Open: one empty row and the label column count.
    void openJackStrip(PlainList *strip);

    ContainerControl1 *m_patchbayEditor = nullptr;
};
