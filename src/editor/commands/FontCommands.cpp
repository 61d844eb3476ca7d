#include "editor/commands/FontCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/MessageBoxService.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"

#include <QLabel>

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
    if (e.ComboFontSize->ListIndex() != -1) {
        const double size = TextNumber::toNumber(e.ComboFontSize->Text());
        setStripSizes(size);
        storeSize(TextNumber::fromComputedNumber(e.side(1).strip().TextSize()));
        setStripSizes(size + 3);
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
    if (e.FontMenu->ListIndex() != -1) {
        setStripFont(e.FontMenu->Text());
        e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::Font, e.SavedFont);
        e.LabelCurrentFont->setText(e.SavedFont);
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
    const int row = fontRow(e.DefaultFont);
    if (row != -1)
        e.FontMenu->setListIndex(row);
    setStripFont(e.DefaultFont);
}

void FontCommands::setStripFont(const QString &font)
{
    m_editor.SavedFont = font;
    for (const StripSide &side : StripSide::both(m_editor))
        side.strip().setTextFont(font);
}

void FontCommands::FontPlus() { stepSize(+1); }
void FontCommands::FontMinus() { stepSize(-1); }

// From the stored size, not the drawn one: the strips then show the stored
// size itself until the size pop-up changes again.
void FontCommands::stepSize(int step)
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    setStripSizes(TextNumber::toNumber(e.LabelCurrentFontPoint->text()));
    setStripSizes(e.side(1).strip().TextSize() + step);
    storeSize(TextNumber::fromComputedNumber(e.side(1).strip().TextSize()));
    e.TitleUnsavedChanges();
}

// Shows the recalled patchbay's font in the font pop-up, or, for a font this
// system does not have, says so and keeps "Arial" as the font the sheet is
// printed in. The strips keep the saved name, which Qt draws with a
// substitute; nothing of the patchbay but its font cell changes.
void FontCommands::CheckIfFontExists()
{
    ContainerControl1 &e = m_editor;
    const QString font = e.LabelCurrentFont->text();
    if (const int row = fontRow(font); row != -1) {
        if (e.FontMenu->ListIndex() != row)
            e.FontMenu->setListIndex(row);
        return;
    }
    MessageBoxService::ask(QStringLiteral("The Font, '") + font
                               + QStringLiteral("' that was saved with this patchbay does not exist on this system.  "
                                                "The font will be chaged to '")
                               + FallbackFont + QStringLiteral("' instead."),
                           MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
    e.LabelCurrentFont->setText(FallbackFont);
    e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::Font, FallbackFont);
}

void FontCommands::setStripSizes(double size)
{
    for (const StripSide &side : StripSide::both(m_editor))
        side.strip().setTextSize(size);
}

void FontCommands::storeSize(const QString &size)
{
    ContainerControl1 &e = m_editor;
    e.LabelCurrentFontPoint->setText(size);
    e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::FontSize, size);
}

int FontCommands::fontRow(const QString &name) const
{
    const ContainerControl1 &e = m_editor;
    const int rows = qMin(e.MasterFontCount, e.GridlistFontlist->ListCount());
    for (int row = rows - 1; row >= 0; --row)
        if (e.GridlistFontlist->Cell(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}
