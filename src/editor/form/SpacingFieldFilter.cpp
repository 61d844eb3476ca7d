#include "editor/form/SpacingFieldFilter.h"

#include "core/UnhandledException.h"
#include "platform/KeyCode.h"
#include "platform/KeyboardState.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <iterator>

namespace {

using Numbers = SpacingFieldFilter::Numbers;

bool isNumberCharacter(QChar c, Numbers numbers)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
           (numbers == Numbers::Signed && c == QLatin1Char('-'));
}

// Holds every change of the field's text that does not come from code
// (typing, paste, drop, input methods) to the rule.
class SpacingValidator : public QValidator {
public:
    SpacingValidator(Numbers numbers, QObject *parent)
        : QValidator(parent)
        , m_numbers(numbers)
    {
    }

    State validate(QString &input, int &position) const override
    {
        QString text = input;
        if (!SpacingFieldFilter::acceptsText(text, m_numbers))
            return Invalid;
        int leading = 0;
        while (leading < input.size() && input.at(leading).isSpace())
            ++leading;
        position = qBound(0, position - qMin(leading, position), int(text.size()));
        input = text;
        return Acceptable;
    }

private:
    Numbers m_numbers;
};

// Whether the key is a "." that would give the field a second one.
bool addsSecondPoint(const QLineEdit *field, const QString &key)
{
    if (key != QLatin1String("."))
        return false;
    // The point typed replaces the selection, and any point in it.
    QString kept = field->text();
    if (field->hasSelectedText())
        kept.remove(field->selectionStart(), field->selectedText().size());
    return kept.contains(QLatin1Char('.'));
}

} // namespace

SpacingFieldFilter::SpacingFieldFilter(QLineEdit *field, KeyHandler keyDown)
    : QObject(field)
    , m_field(field)
    , m_keyDown(std::move(keyDown))
{
}

SpacingFieldFilter *SpacingFieldFilter::install(QLineEdit *field, KeyHandler keyDown, Numbers numbers)
{
    auto *filter = new SpacingFieldFilter(field, std::move(keyDown));
    field->installEventFilter(filter);
    field->setValidator(new SpacingValidator(numbers, filter));
    return filter;
}

bool SpacingFieldFilter::keyPasses(const QString &key, Numbers numbers)
{
    static constexpr char16_t editingKeys[] = {KeyCode::Return, KeyCode::Backspace, KeyCode::Delete,
                                               KeyCode::Home,   KeyCode::End,       KeyCode::Left,
                                               KeyCode::Right,  KeyCode::Tab};
    if (key.size() == 1 && isNumberCharacter(key.front(), numbers))
        return true;
    return std::any_of(std::begin(editingKeys), std::end(editingKeys),
                       [&key](char16_t code) { return KeyCode::is(key, code); });
}

bool SpacingFieldFilter::keyDown(QLineEdit *field, const QString &key, Numbers numbers)
{
    if (KeyCode::is(key, KeyCode::Return)) {
        field->selectAll();
        return false;
    }
    // Ctrl+A names its key "a", but it selects the text: with Ctrl (or Meta,
    // the Mac's Control) held a key is one of the field's own shortcuts
    // (select all, copy, cut, paste, undo), never a typed character. What a
    // paste brings in still meets the validator's rule.
    if (KeyboardState::anyHeld(Qt::ControlModifier | Qt::MetaModifier))
        return false;
    return !keyPasses(key, numbers) || addsSecondPoint(field, key);
}

bool SpacingFieldFilter::acceptsText(QString &text, Numbers numbers)
{
    // Line ends and spaces around a copied number go; inside it they refuse
    // the text, as any other character does.
    const QString kept = text.trimmed();
    for (const QChar c : kept)
        if (!isNumberCharacter(c, numbers))
            return false;
    // A number has one decimal point: "6.65.1" is none.
    if (kept.count(QLatin1Char('.')) > 1)
        return false;
    text = kept;
    return true;
}

bool SpacingFieldFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress || !m_keyDown)
        return false;
    const QString key = KeyCode::keyText(*static_cast<QKeyEvent *>(event));
    // A modifier pressed alone, or a key with no text at all, is no typing.
    if (key.isEmpty())
        return false;
    bool refused = true;
    guardEvent([&] { refused = m_keyDown(key); });
    return refused;
}
