#pragma once

#include "print/SheetInput.h"

class Graphics;

// Draws the label sheet of one patchbay onto a drawing context in page
// units (1/72 inch from the paper's top-left corner): the printer's page,
// the preview's canvas, an image or a PDF. From the top: a two-line header
// (client name and patchbay number), the upper label strip in two
// overlapping pieces, the lower one likewise, and two blank strips. Each
// piece is drawn as its fills, its edge lines, its divider lines and its
// texts, in that order. Reads its input and writes nothing.
class PageRenderer {
public:
    explicit PageRenderer(SheetInput input) : m_input(std::move(input)) {}

    void draw(Graphics &g) const;

private:
    void drawHeader(Graphics &g) const;

    SheetInput m_input;
};
