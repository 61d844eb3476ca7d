#pragma once

#include <QString>

class ContainerControl1;

// The project fields under the label area: the client name, one for the
// whole project, and the notes of the shown patchbay. Their text goes into
// the value grid at every change, each visit to a field being one undo step
// of its own, so that an undo takes typed text back before the label edit
// under it and never throws away text typed after that edit.
class ProjectFieldCommands {
public:
    explicit ProjectFieldCommands(ContainerControl1 &editor) : m_editor(editor) {}

    // The field's text changed (typed, deleted, pasted): stored and the
    // project marked changed, unless its cell holds that text already.
    void ClientNameChanged();
    void NotesChanged();
    // The field lost the focus: its next change is a new undo step, and it
    // shows its text as its cell keeps it, blanks at its ends dropped. The
    // client name is stored once more, whether or not it changed.
    void ClientNameLeft();
    void NotesLeft();

private:
    void storeTyped(int row, int column, const QString &text);

    ContainerControl1 &m_editor;
};
