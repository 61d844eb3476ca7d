#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// The editor's layout gives every control's position in the editor's own
// coordinates, also for a control that lies inside another one. Qt places a
// child in its parent's coordinates; these helpers convert.
//
// The editor is the first ancestor (or the widget itself) whose class is
// ContainerControl1; where there is none the chain ends at the top-level
// widget, whose own position on the screen does not count.

inline bool isEditorWidget(const QWidget *w)
{
    return w && w->inherits("ContainerControl1");
}

// Where the parent's (0, 0) lies in editor coordinates.
inline QPoint editorOrigin(const QWidget *parent)
{
    QPoint origin;
    for (const QWidget *w = parent; w && !isEditorWidget(w) && !w->isWindow(); w = w->parentWidget())
        origin += w->pos();
    return origin;
}

// A rectangle in editor coordinates, as a rectangle in the parent's own.
inline QRect editorToLocal(const QRect &editorRect, const QWidget *parent)
{
    return editorRect.translated(-editorOrigin(parent));
}

// A widget's rectangle in editor coordinates (its geometry in its parent's,
// moved by where the parent lies in the editor).
inline QRect localToEditor(const QWidget *widget)
{
    return widget->geometry().translated(editorOrigin(widget->parentWidget()));
}

// Places a child of an already placed parent at a rectangle given in editor
// coordinates.
inline void setEditorGeometry(QWidget *widget, const QRect &editorRect)
{
    widget->setGeometry(editorToLocal(editorRect, widget->parentWidget()));
}
