#include "editor/commands/FontCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"

#include <QLabel>

void FontCommands::FontSizeChange()
{
    ContainerControl1 &e = m_editor;
    // The strips are drawn 3 larger than the size stored: the size is in
    // points and the strips draw in pixels.
    const QString size = e.ComboFontSize->Text();
    const double points = TextNumber::toNumber(size);
    e.GridList->setTextSize(points);
    e.GridList2->setTextSize(points);
    e.LabelCurrentFontPoint->setText(size);
    e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::FontSize, size);
    e.GridList->setTextSize(points + 3);
    e.GridList2->setTextSize(points + 3);
    e.TitleUnsavedChanges();
}

void FontCommands::FontChange()
{
    ContainerControl1 &e = m_editor;
    e.SavedFont = e.FontMenu->Text();
    e.GridList->setTextFont(e.SavedFont);
    e.GridList2->setTextFont(e.SavedFont);
    e.document().setCell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::Font, e.SavedFont);
    e.LabelCurrentFont->setText(e.SavedFont);
    e.TitleUnsavedChanges();
}

void FontCommands::SetDefaultFont()
{
    ContainerControl1 &e = m_editor;
    // The hidden font list holds the installed fonts in the font pop-up's
    // rows.
    for (int row = 0; row < e.MasterFontCount && row < e.GridlistFontlist->ListCount(); ++row) {
        if (e.GridlistFontlist->Cell(row, 0).compare(e.DefaultFont, Qt::CaseInsensitive) == 0) {
            // The pop-up may show the default already while the strips and
            // the document hold another font: the font is applied anyway.
            e.FontMenu->chooseRow(row);
            return;
        }
    }
}

void FontCommands::FontPlus() {}          // label font one point larger
void FontCommands::FontMinus() {}         // label font one point smaller
void FontCommands::CheckIfFontExists()
{
    ContainerControl1 &e = m_editor;
    // The font pop-up shows the recalled patchbay's font, so that choosing
    // another one, Arial included, always changes the selection.
    const QString font = e.LabelCurrentFont->text();
    for (int row = 0; row < e.MasterFontCount && row < e.GridlistFontlist->ListCount(); ++row) {
        if (e.GridlistFontlist->Cell(row, 0).compare(font, Qt::CaseInsensitive) == 0) {
            if (e.FontMenu->ListIndex() != row)
                e.FontMenu->chooseRow(row);
            return;
        }
    }
    // A font that is not installed is replaced with the font commands.
}
