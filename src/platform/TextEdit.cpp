/*
 * Visible() reads only the widget's own hidden flag, not its parents'.
 */
#include "platform/TextEdit.h"

#include <QWidget>

bool TextEdit::Visible() const { return !widget()->isHidden(); }
