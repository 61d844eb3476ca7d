#pragma once

#include <QString>

class QWidget;

// A text control that edits a cell in place, as a list hands it out through
// ActiveCell(): the list's own one-line editor or a grid's edit field. Callers
// learn from Visible() whether an edit is open, and may switch a multi-line
// field to one line and place the caret before the user types.
class TextEdit {
public:
    virtual ~TextEdit() = default;

    virtual QWidget *widget() = 0;
    virtual const QWidget *widget() const = 0;
    // Shown as far as the control itself goes (its list may still be hidden).
    bool Visible() const;

    virtual QString Text() const = 0;
    virtual void setText(const QString &text) = 0;
    // A one-line editor answers False and stays one line.
    virtual bool MultiLine() const = 0;
    virtual void setMultiLine(bool multiLine) = 0;
    // The selection, in characters from the start of the text; a caret is a
    // selection of length 0.
    virtual int SelStart() const = 0;
    virtual void setSelStart(int start) = 0; // the caret, selecting nothing
    virtual int SelLength() const = 0;
    virtual void setSelLength(int length) = 0;
    virtual QString SelText() const = 0;
    virtual void setSelText(const QString &text) = 0; // replaces the selection
};
