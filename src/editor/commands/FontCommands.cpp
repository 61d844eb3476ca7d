#include "editor/commands/FontCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "platform/MessageBoxService.h"
#include "project/PatchbayBlock.h"

#include <optional>


namespace {

// What a patchbay whose font is not installed is printed in.
const QString FallbackFont = QStringLiteral("Arial");

} // namespace

// The size pop-up's size is stored; the strips are drawn 3 larger, since the
// size is in points and the strips draw in pixels. With no row selected
// there is no size to take, and nothing but the dirty mark changes.
void FontCommands::FontSizeChange()
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    if (const std::optional<double> size = e.chosenFontSize()) {
        e.setStripTextSize(*size);
        storeSize(TextNumber::fromComputedNumber(e.stripTextSize()));
        e.setStripTextSize(*size + 3);
    }
    e.TitleUnsavedChanges();
}

// The font pop-up's font goes to the strips, the patchbay and the label the
// sheet is printed from. With no row selected nothing but the dirty mark
// changes: an empty name would be stored as the patchbay's font.
void FontCommands::FontChange()
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    if (const std::optional<QString> font = e.chosenFontName()) {
        setStripFont(*font);
        e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::Font, e.SavedFont);
        e.setShownFontName(e.SavedFont);
    }
    e.TitleUnsavedChanges();
}

// Selects the default font in the font pop-up. A pop-up already on it runs
// no change: a new project then keeps the font the label holds, which a
// recall writes into its empty first patchbay. The strips show the default
// font either way: they may still draw the previous project's font, one it
// set or one this system lacks, which was replaced only in the project.
void FontCommands::SetDefaultFont()
{
    ContainerControl1 &e = m_editor;
    const int row = e.installedFontRow(e.DefaultFont);
    if (row != -1)
        e.chooseFontRow(row);
    setStripFont(e.DefaultFont);
}

void FontCommands::setStripFont(const QString &font)
{
    m_editor.SavedFont = font;
    m_editor.setStripFont(font);
}

void FontCommands::FontPlus() { stepSize(+1); }
void FontCommands::FontMinus() { stepSize(-1); }

// From the stored size, not the drawn one: the strips then show the stored
// size itself until the size pop-up changes again.
void FontCommands::stepSize(int step)
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    e.setStripTextSize(TextNumber::toNumber(e.shownFont().size));
    e.setStripTextSize(e.stripTextSize() + step);
    storeSize(TextNumber::fromComputedNumber(e.stripTextSize()));
    e.TitleUnsavedChanges();
}

// Shows the recalled patchbay's font in the font pop-up, or, for a font this
// system does not have, says so and keeps "Arial" as the font the sheet is
// printed in. The strips keep the saved name, which Qt draws with a
// substitute; nothing of the patchbay but its font cell changes.
void FontCommands::CheckIfFontExists()
{
    ContainerControl1 &e = m_editor;
    const QString font = e.shownFont().name;
    if (const int row = e.installedFontRow(font); row != -1) {
        e.chooseFontRow(row);
        return;
    }
    MessageBoxService::ask(QStringLiteral("The Font, '") + font
                               + QStringLiteral("' that was saved with this patchbay does not exist on this system.  "
                                                "The font will be chaged to '")
                               + FallbackFont + QStringLiteral("' instead."),
                           MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
    e.setShownFontName(FallbackFont);
    e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::Font, FallbackFont);
}

void FontCommands::storeSize(const QString &size)
{
    ContainerControl1 &e = m_editor;
    e.setShownFontSize(size);
    e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::FontSize, size);
}
