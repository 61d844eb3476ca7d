#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class Canvas;
class PictureButton;
class PopupMenu;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// The kinds of control the toolbar and its drop-down panels are made of, each
// with its common settings. Every control gets its name as its object name;
// positions are in editor coordinates (the parent must already be placed).
namespace FormControls {

// The system font at a size in pixels (0: its own size).
QFont systemFont(int pixelSize, bool bold);

// A picture button showing the normal picture of its set; (helpTag) is its
// tooltip ("" for none).
PictureButton *pictureButton(QWidget *parent, const char *name, const QRect &editorRect,
                             const QString &pictureSet, const QString &helpTag = {});

// The caption of a small toolbar button: 31 x 20, 25 pixels right and 2 down
// from the button's corner, system font 9, plain, (64,64,64).
QLabel *smallCaption(PictureButton *button, const char *name, const QString &text);

// A fixed picture beside a field or pop-up; it takes no events.
Canvas *icon(QWidget *parent, const char *name, const QRect &editorRect, const QString &picture,
             const QString &helpTag = {});

// A vertical line 1 pixel wide.
QFrame *separator(QWidget *parent, const char *name, const QRect &editorRect);

// A pop-up menu in the system font 11, bold, with no rows.
PopupMenu *popup(QWidget *parent, const char *name, const QRect &editorRect, const QString &helpTag = {});

// A hidden drop-down panel: a canvas with a black frame of 1 pixel.
Canvas *dropDownPanel(QWidget *parent, const char *name, const QRect &editorRect);

// Text and background colours of a control.
void setColours(QWidget *w, const QColor &background, const QColor &text);

} // namespace FormControls
