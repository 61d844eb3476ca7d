/*
 * Enforces the no-comma rule on typed keys, line edits, plain-text fields and cells, telling the
 * user through a plain message box. clean strips commas, and line ends unless told to keep them,
 * and moves the cursor so it stays beside the same kept character. The line-edit cleanField
 * rebuilds the text through clean; the plain-text one edits the document in place. linesToCell and
 * cellToLines swap line ends for FileWriter::LineEndStandIn and back.
 */
#include "platform/FieldTextRule.h"

#include "core/FileWriter.h"
#include "core/UnhandledException.h"
#include "platform/KeyCode.h"
#include "platform/MessageBoxService.h"
#include "platform/PlainTextField.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace FieldTextRule {

namespace {

constexpr char16_t Comma = u',';

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029);
}

} // namespace

const QString &commaMessage()
{
    static const QString message = QStringLiteral("Comma is not allowed");
    return message;
}

bool refusesKey(const QString &key) { return KeyCode::is(key, Comma); }

// The message is shown before returning true for a refused key.
bool refuseTypedKey(const QString &key)
{
    if (!refusesKey(key))
        return false;
    MessageBoxService::showPlain(commaMessage());
    return true;
}

void showCommaMessageAfterEvent()
{
    // Queued, the message box opens after the current event has returned, not inside its handling.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] { guardEvent([] { MessageBoxService::showPlain(commaMessage()); }); }, Qt::QueuedConnection);
}

Cleaned clean(const QString &text, int cursor, LineEnds lineEnds)
{
    const qsizetype size = text.size();
    const qsizetype at = std::clamp<qsizetype>(cursor, 0, size);
    Cleaned result;
    result.text.reserve(size);
    // Stays -1 until the scan reaches the old cursor, then takes the length kept so far: "a,b"
    // with cursor 2 keeps "a" before index 2, so the result "ab" has cursor 1.
    qsizetype newCursor = -1;
    for (qsizetype i = 0; i < size;) {
        // A cursor inside a CR LF stands after what the pair became.
        if (newCursor < 0 && i >= at)
            newCursor = result.text.size();
        const QChar c = text.at(i);
        if (c == QChar(Comma)) {
            result.commaTakenOut = true;
            ++i;
        } else if (lineEnds != LineEnds::Keep && isLineEnd(c)) {
            // A CR followed by LF is one line end, so Space mode gives one space for the pair, not
            // two.
            const bool pair = c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n');
            if (lineEnds == LineEnds::Space)
                result.text += QLatin1Char(' ');
            i += pair ? 2 : 1;
        } else {
            result.text += c;
            ++i;
        }
    }
    // A cursor at or past the end lands after all kept text.
    if (newCursor < 0)
        newCursor = result.text.size();
    result.cursor = int(newCursor);
    result.changed = result.text != text;
    return result;
}

bool cleanField(QLineEdit *field, LineEnds lineEnds)
{
    const Cleaned cleaned = clean(field->text(), field->cursorPosition(), lineEnds);
    // An unchanged field is not set again, so its cursor stays where it was.
    if (cleaned.changed) {
        field->setText(cleaned.text);
        field->setCursorPosition(cleaned.cursor);
    }
    if (cleaned.commaTakenOut)
        MessageBoxService::showPlain(commaMessage());
    return cleaned.changed;
}

bool cleanField(PlainTextField *field)
{
    // The commas are taken out in place, so that the field keeps its cursor
    // and its undo steps.
    QTextDocument *doc = field->document();
    const QString comma(QChar{Comma});
    QTextCursor found = doc->find(comma);
    // No comma: no edit block and no message.
    if (found.isNull())
        return false;
    QTextCursor edit(doc);
    // One edit block makes all the removals a single undo step.
    edit.beginEditBlock();
    // Each search starts from the previous cursor, which after removal sits where that comma was.
    for (; !found.isNull(); found = doc->find(comma, found))
        found.removeSelectedText();
    edit.endEditBlock();
    MessageBoxService::showPlain(commaMessage());
    return true;
}

QString linesToCell(QString text)
{
    const QChar standIn(FileWriter::LineEndStandIn);
    text.replace(QLatin1String("\r\n"), QString(standIn));
    text.replace(QLatin1Char('\r'), standIn);
    text.replace(QLatin1Char('\n'), standIn);
    return text;
}

QString cellToLines(QString cell)
{
    return cell.replace(QChar(FileWriter::LineEndStandIn), QLatin1Char('\n'));
}

} // namespace FieldTextRule
