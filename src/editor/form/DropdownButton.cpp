/*
 * Switches the button's picture and the panel's visibility on each pointer event, reading and
 * flipping the form's pin flag through a reference. While the panel shows, enter, exit and release
 * all end on the Down picture.
 */
#include "editor/form/DropdownButton.h"

#include "editor/widgets/PictureButton.h"

DropdownButton::DropdownButton(PictureButton &button, QWidget &panel, bool &pinned)
    : m_button(button), m_panel(panel), m_pinned(pinned)
{
}

void DropdownButton::mouseEnter() const
{
    showHoverPicture();
    if (!m_pinned) {
        m_panel.show();
        showPressedPicture();
    }
}

void DropdownButton::mouseExit() const
{
    m_button.setBackdrop(m_button.PictureSet());
    if (!m_pinned)
        m_panel.hide();
    // A pinned panel stays up after the exit, so the button goes back from the plain picture just
    // set to its pressed one.
    if (!m_panel.isHidden())
        showPressedPicture();
}

bool DropdownButton::mouseDown() const
{
    m_pinned = !m_pinned;
    m_panel.setVisible(m_pinned);
    showPressedPicture();
    return true;
}

void DropdownButton::mouseUp() const { showHoverPicture(); }

void DropdownButton::showHoverPicture() const
{
    if (m_panel.isHidden())
        m_button.setBackdrop(m_button.PictureSet() + QStringLiteral("Over"));
    else
        showPressedPicture();
}

void DropdownButton::showPressedPicture() const
{
    m_button.setBackdrop(m_button.PictureSet() + QStringLiteral("Down"));
}
