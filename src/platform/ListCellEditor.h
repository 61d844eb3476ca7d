/*
 * A frameless one-line QLineEdit that also answers the TextEdit interface by mapping its text and
 * selection calls onto the line edit's own. MultiLine is always false, and setting it does
 * nothing.
 */
#pragma once

#include "platform/TextEdit.h"

#include <QLineEdit>

// The list's own cell editor: a frameless one-line field over the cell.
class ListCellEditor : public QLineEdit, public TextEdit {
    Q_OBJECT
public:
    explicit ListCellEditor(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    const QWidget *widget() const override { return this; }
    QString Text() const override { return text(); }
    void setText(const QString &text) override { QLineEdit::setText(text); }
    bool MultiLine() const override { return false; }
    void setMultiLine(bool) override {}
    int SelStart() const override;
    void setSelStart(int start) override;
    // The length comes from the selected text, so with no selection it is 0.
    int SelLength() const override { return selectedText().size(); }
    void setSelLength(int length) override;
    QString SelText() const override { return selectedText(); }
    // insert replaces the current selection with the text, or inserts it at the cursor when
    // nothing is selected.
    void setSelText(const QString &text) override { insert(text); }
};
