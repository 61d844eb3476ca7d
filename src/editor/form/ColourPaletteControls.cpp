/*
 * Builds the strip under the toolbar at once, and its copy-label panel and colour palette only
 * when first needed, then serves both panels' handlers. The copy-label pop-ups' rows and choices
 * live in m_copyLabelEntries, m_copyLabelFrom and m_copyLabelTo whether or not the panel exists.
 * The Open handlers and showCopyLabelEntries write them, and ensureCopyLabelPanel copies them into
 * the pop-ups once they are built. The pressed colour is kept in m_pressedColour the same way and
 * drawn by showColourButtonPictures. createColourPaletteControls must run first, since every
 * handler reaches the editor through the pointer it stores.
 */
#include "editor/form/ColourPaletteControls.h"

#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/form/FormControls.h"
#include "editor/strips/StripSide.h"
#include "editor/widgets/PictureButton.h"
#include "editor/pictures/PictureConstants.h"
#include "platform/Graphics.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"

#include <QLabel>

using namespace FormControls;

namespace {

// "From:" and "To:" beside the copy-label panel's pop-ups.
QLabel *popupCaption(QWidget *parent, const char *name, const QRect &editorRect, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(systemFont(0, false));
    setColours(label, QColor(), QColor(0, 0, 0));
    // Right alignment puts each caption against its pop-up: the captions span x 396 to 434, and
    // the pop-ups start at 437.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setEditorGeometry(label, editorRect);
    return label;
}

QStringList patchbayRows()
{
    // One row per bay, numbered from 1, so row k names bay k + 1 and a row index is the zero-based
    // patchbay index the pop-ups report.
    QStringList rows;
    for (int bay = 1; bay <= PatchbayBlock::BayCount; ++bay)
        rows << QStringLiteral("Patchbay %1").arg(bay);
    return rows;
}

// As a pop-up's refill keeps a choice: none where its row is gone.
int keptChoice(int index, const QStringList &rows) { return index < rows.size() ? index : -1; }

void drawFrame(Graphics &g, const QWidget *panel)
{
    // A one-pixel black outline over the panel's whole local rectangle, from (0, 0) to its width
    // and height.
    g.setForeColor(QColor(0, 0, 0));
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.DrawRect(0, 0, panel->width(), panel->height());
}

} // namespace

std::array<PictureButton *, 7> ColourPaletteControls::colourButtons() const
{
    // Ordered by colour code, White 0 to Red 6, so an index into the array is the code the
    // buttons' handlers receive; the pointers are null before createColourPalette has run.
    return {ToolButtonWhite, ToolButtonYellow, ToolButtonOrange, ToolButtonGreen,
            ToolButtonBlue, ToolButtonPurple, ToolButtonRed};
}

void ColourPaletteControls::createColourPaletteControls(ContainerControl1 &editor)
{
    // Kept for the handlers, which run later and reach the editor only through this pointer.
    m_paletteEditor = &editor;

    CanvasTopBackground = new Canvas(&editor);
    CanvasTopBackground->setObjectName(QStringLiteral("CanvasTopBackground"));
    CanvasTopBackground->setBackdrop(Pictures::ToolbarBackground());
    // Both panels are created as children of this canvas, so Qt clips them to its 1920 by 80 area
    // at y 70.
    setEditorGeometry(CanvasTopBackground, QRect(0, 70, 1920, 80));
    CanvasTopBackground->setFocusPolicy(Qt::NoFocus);
}

// Built inside the strip, the panels lie above it and under every control
// the editor builds after it, as they did when the strip built them first.
void ColourPaletteControls::ensureCopyLabelPanel()
{
    // The panel pointer marks whether the panel is built, since all its children are created in
    // the same call.
    if (CanvasCopyLabel)
        return;
    createCopyLabelPanel();
    // The rows go in before the stored choices are shown, because a choice is a row index into
    // them.
    PatchbayInventoryCopyFROM->replaceRows(m_copyLabelEntries);
    PatchbayInventoryCopyTO->replaceRows(m_copyLabelEntries);
    showCopyLabelChoice();
}

void ColourPaletteControls::ensureColourPalette()
{
    if (CanvasColorDropdown)
        return;
    createColourPalette();
    // Applies the pressed picture that showPressedColour may have stored before the palette
    // existed.
    showColourButtonPictures();
}

void ColourPaletteControls::createCopyLabelPanel()
{
    ContainerControl1 *e = m_paletteEditor;

    // The panel spans x 396 to 645 and y 70 to 140 in editor coordinates; its children's
    // rectangles below are in editor coordinates too.
    CanvasCopyLabel = dropDownPanel(CanvasTopBackground, "CanvasCopyLabel", QRect(396, 70, 249, 70));
    CanvasCopyLabel->setFocusPolicy(Qt::TabFocus);
    CanvasCopyLabel->handlers.Paint = [this](Graphics &g) { CanvasCopyLabel_Paint(g); };

    QWidget *panel = CanvasCopyLabel;
    PatchbayInventoryCopyTO = popup(panel, "PatchbayInventoryCopyTO", QRect(437, 108, 145, 25));
    ToolButtonSmallCopyLabel = pictureButton(panel, "ToolButtonSmallCopyLabel", QRect(585, 93, 58, 25),
                                             PictureName::SmallButtonCopyLabel);
    ToolButtonSmallCopyLabel->setFocusPolicy(Qt::ClickFocus);
    // The panel stays open after a copy, so that several can follow.
    ToolButtonSmallCopyLabel->handlers.Command = [e] {
        e->CommitPatchbay();
        e->CopyLabel();
    };
    SmallLabelCopy = smallCaption(ToolButtonSmallCopyLabel, "SmallLabelCopy", QStringLiteral("Copy"));
    CanvasClose6 = icon(panel, "CanvasClose6", QRect(628, 78, 12, 12), PictureName::x);
    CanvasClose6->handlers.MouseDown = [this](int x, int y) { return CanvasClose6_MouseDown(x, y); };
    LabelFrom = popupCaption(panel, "LabelFrom", QRect(396, 79, 38, 20), QStringLiteral("From:"));
    LabelTo = popupCaption(panel, "LabelTo", QRect(396, 108, 38, 20), QStringLiteral("To:"));
    PatchbayInventoryCopyFROM = popup(panel, "PatchbayInventoryCopyFROM", QRect(437, 79, 145, 25));
    // A choice in a pop-up is what the Copy button reads.
    PatchbayInventoryCopyFROM->handlers.Change = [this] {
        m_copyLabelFrom = PatchbayInventoryCopyFROM->ListIndex();
    };
    // Each pop-up writes only its own field, so the two choices change independently of each
    // other.
    PatchbayInventoryCopyTO->handlers.Change = [this] { m_copyLabelTo = PatchbayInventoryCopyTO->ListIndex(); };
}

void ColourPaletteControls::createColourPalette()
{
    // The panel is 424 wide from x 750: the select-by-colour icon at 761, the seven buttons from
    // 803 to 1153, and the close icon at 1157.
    CanvasColorDropdown = dropDownPanel(CanvasTopBackground, "CanvasColorDropdown", QRect(750, 70, 424, 70));
    CanvasColorDropdown->handlers.Paint = [this](Graphics &g) { CanvasColorDropdown_Paint(g); };

    QWidget *panel = CanvasColorDropdown;
    CanasClose4 = icon(panel, "CanasClose4", QRect(1157, 78, 12, 12), PictureName::x);
    CanasClose4->handlers.MouseDown = [this](int x, int y) { return CanasClose4_MouseDown(x, y); };

    struct ColourButton {
        // A reference to the member field, so the assignment in the loop sets the ToolButton
        // pointer itself, which colourButtons() later reads.
        PictureButton *&button;
        const char *name;
        QLatin1StringView pictures;
        int code;
    };
    // Right to left: each button lies in front of the one to its right.
    const ColourButton buttons[] = {
        {ToolButtonRed, "ToolButtonRed", PictureName::ButtonRed, 6},
        {ToolButtonPurple, "ToolButtonPurple", PictureName::ButtonPurple, 5},
        {ToolButtonBlue, "ToolButtonBlue", PictureName::ButtonBlue, 4},
        {ToolButtonGreen, "ToolButtonGreen", PictureName::ButtonGreen, 3},
        {ToolButtonOrange, "ToolButtonOrange", PictureName::ButtonOrange, 2},
        {ToolButtonYellow, "ToolButtonYellow", PictureName::ButtonYellow, 1},
        {ToolButtonWhite, "ToolButtonWhite", PictureName::ButtonWhite, 0},
    };
    for (const ColourButton &b : buttons) {
        // x = 803 + 50 × code: White at 803, Green (3) at 953, Red (6) at 1103. Each button is 50
        // wide, so neighbours touch with no gap.
        b.button = pictureButton(panel, b.name, QRect(803 + 50 * b.code, 84, 50, 40), b.pictures);
        b.button->setFocusPolicy(Qt::ClickFocus);
        // The code is copied into each lambda because b refers into the local array, which is gone
        // by the time the handlers run.
        const int code = b.code;
        b.button->handlers.MouseDown = [this, code](int, int) { return colourButton_MouseDown(code); };
        b.button->handlers.MouseEnter = [this, code] { colourButton_MouseEnter(code); };
        b.button->handlers.MouseExit = [this, code] { colourButton_MouseExit(code); };
        b.button->handlers.MouseUp = [this, code](int, int) { colourButton_MouseUp(code); };
    }

    CanvasPrintalign2 = icon(panel, "CanvasPrintalign2", QRect(761, 89, 32, 32), PictureName::select_by_color);
}

void ColourPaletteControls::openColourPaletteControls()
{
    // TO runs before FROM. Each refills both pop-ups with the patchbay rows and then sets only its
    // own choice to 0, so after both calls both show the first patchbay.
    PatchbayInventoryCopyTO_Open();
    PatchbayInventoryCopyFROM_Open();
}

// --- Panels -------------------------------------------------------------------------------------

void ColourPaletteControls::CanvasCopyLabel_Paint(Graphics &g) { drawFrame(g, CanvasCopyLabel); }

void ColourPaletteControls::CanvasColorDropdown_Paint(Graphics &g) { drawFrame(g, CanvasColorDropdown); }

bool ColourPaletteControls::CanvasClose6_MouseDown(int, int)
{
    // The pop-ups keep their choice for the next time the panel is shown.
    CanvasCopyLabel->hide();
    return false;
}

bool ColourPaletteControls::CanasClose4_MouseDown(int, int)
{
    ContainerControl1 *e = m_paletteEditor;
    // Closing the palette also restores the swatch button's plain ButtonColor picture and clears
    // ToolButtonColorsClicked.
    CanvasColorDropdown->hide();
    e->ToolButtonColorSwatch->setBackdrop(PictureName::ButtonColor);
    e->ToolButtonColorsClicked = false;
    return false;
}

void ColourPaletteControls::showCopyLabelPanel()
{
    // Builds the panel on the first call only; later calls just show it.
    ensureCopyLabelPanel();
    CanvasCopyLabel->show();
}

void ColourPaletteControls::showCopyLabelEntries(const QStringList &entries)
{
    m_copyLabelEntries = entries;
    // The choices are trimmed before the early return, so they match the rows even while no panel
    // exists. Example: with To at 7 and 5 new rows, To becomes -1; From at 2 stays 2; -1 stays -1.
    m_copyLabelFrom = keptChoice(m_copyLabelFrom, entries);
    m_copyLabelTo = keptChoice(m_copyLabelTo, entries);
    if (!CanvasCopyLabel)
        return;
    PatchbayInventoryCopyFROM->replaceRows(entries);
    PatchbayInventoryCopyTO->replaceRows(entries);
}

void ColourPaletteControls::showCopyLabelChoice()
{
    // There is nothing to show before the panel is built; ensureCopyLabelPanel calls this again
    // once it is.
    if (!CanvasCopyLabel)
        return;
    PatchbayInventoryCopyFROM->showRow(m_copyLabelFrom);
    PatchbayInventoryCopyTO->showRow(m_copyLabelTo);
}

int ColourPaletteControls::copyLabelFromIndex() const { return m_copyLabelFrom; }
int ColourPaletteControls::copyLabelToIndex() const { return m_copyLabelTo; }

// Each pop-up lists the patchbays and shows the first; a pop-up built later
// shows what they set.
void ColourPaletteControls::PatchbayInventoryCopyTO_Open()
{
    showCopyLabelEntries(patchbayRows());
    // Set after showCopyLabelEntries, whose trimming would otherwise leave the previous choice in
    // place.
    m_copyLabelTo = 0;
    showCopyLabelChoice();
}

void ColourPaletteControls::PatchbayInventoryCopyFROM_Open()
{
    showCopyLabelEntries(patchbayRows());
    m_copyLabelFrom = 0;
    showCopyLabelChoice();
}

// --- Colour buttons -------------------------------------------------------------------------

void ColourPaletteControls::showPressedColour(std::optional<int> code)
{
    // Stored even while the palette is unbuilt, so that ensureColourPalette can apply it later.
    m_pressedColour = code;
    showColourButtonPictures();
}

void ColourPaletteControls::showColourButtonPictures()
{
    if (!CanvasColorDropdown)
        return;
    const auto buttons = colourButtons();
    for (int c = 0; c < int(buttons.size()); ++c) {
        PictureButton *button = buttons.at(size_t(c));
        // An empty optional compares unequal to every code, so all seven show their plain set.
        // With code 3, Green gets its picture set name with Down appended.
        button->setBackdrop(m_pressedColour == c ? button->PictureSet() + QStringLiteral("Down")
                                                 : button->PictureSet());
    }
}

bool ColourPaletteControls::colourButtonKeepsPicture(int code) const
{
    ContainerControl1 *e = m_paletteEditor;
    // Reads the colour attribute at row 0 of the current column on both strips and compares it
    // with the code as decimal text, for example "4" for Blue. With no current cell, the result is
    // false.
    const std::optional<CellPosition> cell = e->currentCell();
    if (!cell)
        return false;
    const QString text = QString::number(code);
    for (const StripSide &side : StripSide::both(*e))
        if (side.gridText(StripSide::Attribute::Colour, 0, cell->column) == text)
            return true;
    return false;
}

bool ColourPaletteControls::colourButton_MouseDown(int code)
{
    // The press always gets the button's default handling; only the hover pictures are ever
    // skipped.
    return colourButtons().at(code)->defaultMouseDown();
}

void ColourPaletteControls::colourButton_MouseEnter(int code)
{
    // Skipped when the current column already has this colour, so the picture the strips' painting
    // set is left in place.
    if (!colourButtonKeepsPicture(code))
        colourButtons().at(code)->defaultMouseEnter();
}

void ColourPaletteControls::colourButton_MouseExit(int code)
{
    if (!colourButtonKeepsPicture(code))
        colourButtons().at(code)->defaultMouseExit();
}

void ColourPaletteControls::colourButton_MouseUp(int code)
{
    ContainerControl1 *e = m_paletteEditor;
    // The palette stays open, so that the next colour is one click away.
    e->ColorClick = code;
    e->ColorSelect();
    // The colour has moved the current column on: the button stays pressed
    // when that column already has its colour, as the strips' painting will
    // show it.
    if (!colourButtonKeepsPicture(code))
        colourButtons().at(code)->defaultMouseEnter();
}
