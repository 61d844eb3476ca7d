/*
 * Builds the standard controls of the toolbar and its drop-down panels. Each maker creates the
 * widget under its parent, gives it its name as object name, places it with setEditorGeometry in
 * editor coordinates and applies that kind's fixed look. systemFont and setColours are shared by
 * the makers here and are also used by the patchbay area for its labels and fields. A drop-down
 * panel is created hidden.
 */
#include "editor/form/FormControls.h"

#include "editor/widgets/Canvas.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "editor/pictures/PictureConstants.h"
#include "platform/LabelFont.h"
#include "platform/PopupMenu.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

namespace FormControls {

// A size of zero or less falls back to the application's font, only made bold or not; any positive
// size is built by LabelFont under the name "System".
QFont systemFont(int pixelSize, bool bold)
{
    if (pixelSize <= 0) {
        QFont font = QApplication::font();
        font.setBold(bold);
        return font;
    }
    LabelFont font;
    font.name = QStringLiteral("System");
    font.size = pixelSize;
    font.bold = bold;
    return font.toQFont();
}

void setColours(QWidget *w, const QColor &background, const QColor &text)
{
    QPalette p = w->palette();
    // An invalid colour, such as a default QColor(), leaves the background roles as they were, so
    // a caller can change only the text colour, as separator does.
    if (background.isValid()) {
        p.setColor(QPalette::Base, background);
        p.setColor(QPalette::Window, background);
    }
    // The text colour is set in three roles, so plain text, window text and button text all take
    // it whatever the widget paints with.
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    w->setPalette(p);
}

PictureButton *pictureButton(QWidget *parent, const char *name, const QRect &editorRect,
                             const QString &pictureSet, const QString &helpTag)
{
    auto *button = new PictureButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setPictureSet(pictureSet);
    setEditorGeometry(button, editorRect);
    button->setToolTip(helpTag);
    return button;
}

QLabel *smallCaption(PictureButton *button, const char *name, const QString &text)
{
    // The caption's place and size are fixed relative to the button: 25 right and 2 down, 31 by
    // 20, font size 9, dark grey.
    return button->addCaption(QLatin1String(name), text, QPoint(25, 2), QSize(31, 20), 9, QColor(64, 64, 64));
}

Canvas *icon(QWidget *parent, const char *name, const QRect &editorRect, const QString &picture,
             const QString &helpTag)
{
    auto *canvas = new Canvas(parent);
    canvas->setObjectName(QLatin1String(name));
    canvas->setBackdrop(Pictures::byName(picture));
    setEditorGeometry(canvas, editorRect);
    canvas->setToolTip(helpTag);
    canvas->setFocusPolicy(Qt::NoFocus);
    return canvas;
}

QFrame *separator(QWidget *parent, const char *name, const QRect &editorRect)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    // Only the line's colour is set; the background stays as the palette had it.
    setColours(line, QColor(), QColor(160, 160, 160));
    setEditorGeometry(line, editorRect);
    return line;
}

PopupMenu *popup(QWidget *parent, const char *name, const QRect &editorRect, const QString &helpTag)
{
    auto *menu = new PopupMenu(parent);
    menu->setObjectName(QLatin1String(name));
    setEditorGeometry(menu, editorRect);
    menu->setFont(systemFont(11, true));
    menu->setToolTip(helpTag);
    // ClickFocus: the menu takes the keyboard focus when clicked, never by Tab.
    menu->setFocusPolicy(Qt::ClickFocus);
    return menu;
}

Canvas *dropDownPanel(QWidget *parent, const char *name, const QRect &editorRect)
{
    auto *panel = new Canvas(parent);
    panel->setObjectName(QLatin1String(name));
    // A transparent backdrop, so only what is painted on the panel shows.
    panel->setBackdrop(Pictures::transparentpixel());
    setEditorGeometry(panel, editorRect);
    panel->setFocusPolicy(Qt::NoFocus);
    // The panel starts hidden and stays so until its owner shows it.
    panel->hide();
    return panel;
}

} // namespace FormControls
