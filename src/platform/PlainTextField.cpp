/*
 * A multi-line field whose paste and drop checks accept only a source with non-empty text, and
 * which hands Qt a fresh QMimeData holding that text alone.
 */
#include "platform/PlainTextField.h"

#include <QMimeData>

namespace {

bool carriesText(const QMimeData *source)
{
    // A null source, one with no text format, or empty text all refuse.
    return source && source->hasText() && !source->text().isEmpty();
}

} // namespace

PlainTextField::PlainTextField(QWidget *parent) : QPlainTextEdit(parent) {}

bool PlainTextField::canInsertFromMimeData(const QMimeData *source) const
{
    return carriesText(source);
}

void PlainTextField::insertFromMimeData(const QMimeData *source)
{
    if (!carriesText(source))
        return;
    QMimeData plain;
    plain.setText(source->text());
    QPlainTextEdit::insertFromMimeData(&plain);
}
