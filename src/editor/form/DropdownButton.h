#pragma once

class PictureButton;
class QWidget;

// A toolbar button that shows a drop-down panel (the Label Spacing button
// and the colour button): the pointer on the button shows the panel, a
// press pins it open (the user then moves into it) and the next press, or
// the panel's close box, hides it. While the panel shows, the button keeps
// its pressed picture. The button's pictures are its set's: base, base +
// "Over", base + "Down".
//
// Made for each event over the button, its panel and the pin flag the form
// keeps; it holds no state of its own.
class DropdownButton {
public:
    DropdownButton(PictureButton &button, QWidget &panel, bool &pinned);

    void mouseEnter() const;
    void mouseExit() const;
    // Pins the panel open, or unpins and hides it; the press is taken.
    bool mouseDown() const;
    void mouseUp() const;

private:
    // The hover picture, or the pressed one while the panel shows.
    void showHoverPicture() const;
    void showPressedPicture() const;

    PictureButton &m_button;
    QWidget &m_panel;
    bool &m_pinned;
};
