#pragma once

#include <QPlainTextEdit>

class QMimeData;

// The one base of the program's multi-line text fields (the build refuses
// QPlainTextEdit, QTextEdit and QTextBrowser named anywhere else, see
// cmake/CheckTextFields.cmake).
//
// Every text that comes into Qt's text control from outside (a paste key,
// paste(), the context menu's Paste, the middle button's X11 selection, a
// drop) comes through insertFromMimeData. The Qt here reads the first of the
// source's formats there without looking whether it has any, and a
// clipboard or selection that nobody owns has none: the program crashed.
// This field lets only a source with text through, and hands Qt a fresh
// plain-text copy of that text, never the source itself.
class PlainTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextField(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
