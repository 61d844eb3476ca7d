// A character typed into the patchbay notes, which hold 2,000 characters
// already: the field's whole work per key (the comma rule, the notes stored
// into the value grid, the dirty mark with the window title and the
// patchbay pop-ups' rebuild) against the same key typed into a bare
// QPlainTextEdit with the same text (expected <= 2x).

#include "editor/form/ContainerControl1.h"
#include "harness/Bench.h"
#include "harness/BenchEditor.h"
#include "harness/Checks.h"
#include "project/PatchbayBlock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstdio>

namespace {

void typeKey(QWidget *field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(field, &release);
}

void fill(QPlainTextEdit *field, const QString &text)
{
    field->setPlainText(text);
    field->moveCursor(QTextCursor::End);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchEditor opened("bench_projectfields");
    if (!opened.ok())
        return 1;
    ContainerControl1 &editor = opened.editor();
    editor.show();

    // Words and line ends, as notes are written.
    QString notes;
    while (notes.size() < 2000)
        notes += notes.size() % 80 < 70 ? QStringLiteral("patch ") : QStringLiteral("point\n");
    notes.truncate(2000);

    QPlainTextEdit bare;
    bare.resize(editor.TextPatchbayNotes->size());
    bare.show();
    fill(editor.TextPatchbayNotes, notes);
    fill(&bare, notes);
    QApplication::processEvents();

    const int keys = 201;
    QList<double> oursMs, bareMs;
    for (int i = 0; i < keys; ++i) {
        bareMs += Bench::timeRepeated(1, [&] { typeKey(&bare); });
        oursMs += Bench::timeRepeated(1, [&] { typeKey(editor.TextPatchbayNotes); });
    }
    // Every key must have landed in both fields, and the notes' cell in the
    // value grid must hold the field's text with the last of them.
    const QString typed = notes + QString(keys, QLatin1Char('x'));
    const QString cell =
        editor.document().Cell(PatchbayBlock::settingsRow(editor.CurrentValueRows), PatchbayBlock::Notes);
    bool held = Bench::check(editor.TextPatchbayNotes->toPlainText() == typed,
                             QStringLiteral("the notes field does not hold the %1 typed keys").arg(keys));
    held &= Bench::check(bare.toPlainText() == typed,
                         QStringLiteral("the bare QPlainTextEdit does not hold the %1 typed keys").arg(keys));
    held &= Bench::check(cell == editor.notesCell() && cell.endsWith(QString(keys, QLatin1Char('x'))),
                         QStringLiteral("the notes' cell does not hold the typed keys"));
    held &= Bench::check(editor.document().isDirty(), QStringLiteral("the typed keys left no changed mark"));
    held &= Bench::checkNoMessages(opened.messages(), QStringLiteral("the typed keys"));
    if (held)
        Bench::printComparison(QStringLiteral("A key typed into 2,000 characters of notes"),
                               QStringLiteral("notes field"), oursMs, QStringLiteral("bare QPlainTextEdit"), bareMs);
    std::fflush(stdout);
    return Bench::exitCode();
}
