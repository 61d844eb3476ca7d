#pragma once

#include <QString>

class PlainTextField;
class QLineEdit;

// The one rule for the text fields whose text goes into a file of rows and
// ","-separated fields (the label file, "user.bay"): the project's client
// name and notes and the user types' cells. A key handler refuses with
// refuseTypedKey, a text-change handler cleans with cleanField.
//  - A typed comma is refused, with the message "Comma is not allowed".
//  - Text that comes past the keys (a paste, a drop) has its commas taken
//    out, with the same message, and its line ends made what the field
//    keeps: a multi-line field keeps them, a one-line field makes each a
//    space or drops it.
//  - A multi-line text is kept in one cell with each line end as U+2028.
// The keys are the key handlers' text (KeyCode::keyText).
namespace FieldTextRule {

// What a field does with the line ends in text that comes past the keys.
// A line end is CR LF, CR, LF, U+2028 or U+2029; CR LF counts as one.
enum class LineEnds {
    Keep,  // a multi-line field: they stay
    Space, // a one-line field of words (the client name): each becomes a space
    Drop,  // a one-line field (a user type's cell): each is taken out
};

// The message a refused comma shows.
const QString &commaMessage();

// Whether a field refuses the typed key: the comma.
bool refusesKey(const QString &key);

// For a field's KeyDown handler: a refused key shows the message and answers
// True (handled: the field does not take it); any other key answers False.
bool refuseTypedKey(const QString &key);

// Shows the message once the event under way has returned, for a handler
// that runs inside an editor's key or text event: the editor finishes its
// event before a modal box takes the keyboard.
void showCommaMessageAfterEvent();

// Text with the rule applied.
struct Cleaned {
    QString text;
    int cursor = 0;              // where a cursor in the old text stands in the new
    bool commaTakenOut = false;  // the message is due
    bool changed = false;        // text differs from the old text
};
Cleaned clean(const QString &text, int cursor, LineEnds lineEnds);

// Applies the rule to the text a paste or drop has just put into the field:
// sets the cleaned text with the cursor where it stood, then shows the
// message when a comma was taken out. A field whose text is clean is left
// alone. True when the text changed.
bool cleanField(QLineEdit *field, LineEnds lineEnds);
// A multi-line field keeps its line ends. The commas go in one undo step and
// the cursor stays where it was.
bool cleanField(PlainTextField *field);

// A multi-line text as one cell: each line end (CR LF, CR or LF) becomes
// U+2028, since a line end would split the file's row.
QString linesToCell(QString text);
// The cell's text with its U+2028 made line ends (LF) again.
QString cellToLines(QString cell);

} // namespace FieldTextRule
