#pragma once

#include "editor/widgets/Canvas.h"

#include <QImage>

class PageRenderer;

// The print preview's page. What is drawn onto it outside its paint event
// is kept in an image of its own, at the screen's pixel density, which the
// canvas shows under whatever its Paint handler adds; the image is
// transparent where nothing was drawn, so the paper beneath shows there.
class PreviewCanvas : public Canvas {
    Q_OBJECT
public:
    explicit PreviewCanvas(QWidget *parent = nullptr);

    // Refresh with background erase: forgets every drawing and repaints at
    // once.
    void refreshErasingBackground();
    // Draws the label sheet over what the canvas shows, one page unit to a
    // pixel from the canvas's corner, and repaints.
    void drawSheet(const PageRenderer &renderer);

    // What has been drawn, at the canvas's size times its pixel ratio.
    const QImage &drawing() const { return m_drawing; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage blankDrawing() const;

    QImage m_drawing;
};
