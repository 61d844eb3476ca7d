#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// The input rule of a field that holds one spacing value (label height,
// width per patch point, patch points, group spacing): a number made of the
// digits and one ".". A field of signed numbers (the print offsets) takes
// "-" as well, wherever it is typed.
//
// Typed keys go to the field's KeyDown handler, which ends with keyDown()
// below: Return selects the whole text and passes; a key held with Ctrl or
// Meta passes, as the field's own editing shortcut; a digit, ".", Backspace,
// Delete, Home, End, Left, Right and Tab pass (and "-" in a signed field);
// every other key is refused, and so is a "." where the text outside the
// selection has one already. A change by paste or drop is kept only when
// the field's text, spaces and line ends at its ends taken off, is made of
// digits and at most one "." (and "-" in a signed field) alone; otherwise
// the field keeps what it had. No comma or line end can reach the settings row this
// way. Text set by code is never refused, though a number's surrounding
// spaces and line ends go from it as from a paste.
class SpacingFieldFilter : public QObject {
    Q_OBJECT
public:
    // The field's KeyDown handler: the key as text (see KeyCode); True
    // refuses the key.
    using KeyHandler = std::function<bool(const QString &key)>;

    // The numbers a field holds: Signed ones take "-" as well.
    enum class Numbers { Unsigned, Signed };

    // Puts the rule on the field; the filter lives as the field's child.
    static SpacingFieldFilter *install(QLineEdit *field, KeyHandler keyDown,
                                       Numbers numbers = Numbers::Unsigned);

    // The key rule, for the field's KeyDown handler: True refuses the key.
    static bool keyDown(QLineEdit *field, const QString &key, Numbers numbers = Numbers::Unsigned);

    // Whether a key passes the rule (Return included), whatever the field
    // holds.
    static bool keyPasses(const QString &key, Numbers numbers = Numbers::Unsigned);

    // Whether a field may hold this text once spaces and line ends at its
    // ends are taken off (which it then does: the text is changed so).
    static bool acceptsText(QString &text, Numbers numbers = Numbers::Unsigned);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SpacingFieldFilter(QLineEdit *field, KeyHandler keyDown);

    QLineEdit *m_field;
    KeyHandler m_keyDown;
};
