#pragma once

#include "OpenedEditorTest.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/TextEdit.h"
#include "support/ScopedKeyboardSource.h"

#include <QCoreApplication>
#include <QTest>

// An opened editor on screen, in the active window, so that the strips get
// the focus and their in-place editors lose it as a user sees it; with
// clicks and keys sent to the strips as real events.
class ShownEditorTest : public OpenedEditorTest {
protected:
    void showEditor()
    {
        openEditor();
        m_editor->show();
        QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    }

    ListboxModule::ListboxMergable *strip(int number) const
    {
        return number == 1 ? m_editor->GridList : m_editor->GridList2;
    }

    // A left click in a strip's cell; the Shift key, when held, as the
    // keyboard state reports it.
    void click(int number, int row, int column, bool twice = false, Qt::KeyboardModifiers modifiers = {})
    {
        ListboxModule::ListboxMergable *s = strip(number);
        const QPoint at = s->viewport()->mapFrom(s, s->cellRect(row, column).center());
        if (twice)
            QTest::mouseDClick(s->viewport(), Qt::LeftButton, modifiers, at);
        else
            QTest::mouseClick(s->viewport(), Qt::LeftButton, modifiers, at);
    }

    // A click with the Shift key held: the end of a multi-selection.
    void shiftClick(int number, int row, int column)
    {
        const ScopedKeyboardSource shift(Qt::ShiftModifier);
        click(number, row, column, false, Qt::ShiftModifier);
    }

    // A label text, span or colour straight into strip and grid.
    void label(int number, int row, int column, const QString &text, const QString &span = QString())
    {
        const StripSide side = m_editor->side(number);
        side.writeText(row, column, text);
        if (!span.isEmpty())
            side.writeSpan(row, column, span);
    }

    QString gridText(int number, int row, int column) const
    {
        return m_editor->side(number).gridText(StripSide::Attribute::Text, row, column);
    }

    int undoLevels() const { return m_editor->document().history().UndoCurrentLevel(); }

    // The open editor of a strip, or null.
    TextEdit *activeEditor(int number) const
    {
        TextEdit *editor = strip(number)->ActiveCell();
        return editor && editor->Visible() ? editor : nullptr;
    }

    // Message boxes raised inside an event show once it has returned.
    static void runQueued() { QCoreApplication::sendPostedEvents(); }
};
