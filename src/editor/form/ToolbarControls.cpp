/*
 * Builds the editor's toolbar on one Canvas, wires each button, field and pop-up to a handler here
 * or to a command on the editor, and fills the pop-ups. createToolbarControls must run first: it
 * stores the editor pointer that every handler and accessor reads, makes the widgets and binds
 * their handlers. openToolbarControls then fills the font, patchbay, preset and font-size pop-ups.
 * Most mouse handlers set the button's hover, pressed or resting picture and then call one editor
 * command. The Label Spacing and colour buttons instead go through a DropdownButton made for each
 * event, and the accessors read and write the fields, pop-ups and strip font for the rest of the
 * editor.
 */
#include "editor/form/ToolbarControls.h"

#include "core/TextNumber.h"
#include "core/UnhandledException.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/EditorGeometry.h"
#include "editor/form/FormControls.h"
#include "editor/widgets/PictureButton.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/strips/StripSide.h"
#include "editor/form/SpacingFieldFilter.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"
#include "project/LabelPresets.h"
#include "project/PatchbayBlock.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>

#include <algorithm>
#include <array>

using namespace FormControls;

namespace {

// 15 rows from size 6 give 6 + 15 - 1 = 20 as the last size; ComboFontSize_Open and stepFontSize
// both rely on this range.
constexpr int FontSizeRows = 15; // "6" to "20"
// A row index, not a size: row 4 plus FontSizeRowOffset 6 is size 10.
constexpr int DefaultFontSizeRow = 4; // "10"
constexpr int FontSizeRowOffset = 6;  // row 0 is "6"
// Rows of the patchbay pop-up that run a command instead of choosing a patchbay;
// PatchbayInventoryCombo_Change tests for them before it treats a row as a bay.
constexpr int CopyLabelRow = 19;
constexpr int ImportLabelRow = 20;

// Makes one spacing field with the shared look. Click focus alone means Tab never lands in it. The
// key rule is not set here: bindToolbarHandlers installs the SpacingFieldFilter afterwards.
QLineEdit *spacingField(QWidget *parent, const char *name, const QRect &editorRect, const QString &helpTag,
                        const QString &text)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    setEditorGeometry(field, editorRect);
    field->setFrame(true);
    setColours(field, QColor(232, 232, 232), QColor(0, 0, 0));
    field->setFont(systemFont(0, true));
    field->setAlignment(Qt::AlignCenter);
    field->setToolTip(helpTag);
    // The starting text is set before any filter or validator is on the field.
    field->setText(text);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

// Installed font families as the font pop-up lists them: without foundry
// suffixes, once each, sorted; "Arial" always among them, since a system
// without it draws it with its metric twin.
QStringList fontFamilies()
{
    // Each family name is copied by value, so truncating it leaves the database's own list
    // untouched.
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        // "Family [Foundry]" becomes "Family". A name that starts with " [" (index 0) is kept
        // whole.
        if (foundry > 0)
            family.truncate(foundry);
        families << family;
    }
    // Appended before removeDuplicates, which keeps the first copy, so an installed Arial is
    // listed once and a missing one is still offered.
    families << QStringLiteral("Arial");
    families.removeDuplicates();
    // The order ignores case, so "arial" and "Arial" sort together, though removeDuplicates above
    // compares with case.
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}

} // namespace

void ToolbarControls::createToolbarControls(ContainerControl1 &editor)
{
    // Stored first: every handler and accessor below reads m_toolbarEditor, and
    // bindToolbarHandlers captures it.
    m_toolbarEditor = &editor;

    CanvasToolBar = new Canvas(&editor);
    CanvasToolBar->setObjectName(QStringLiteral("CanvasToolBar"));
    CanvasToolBar->setBackdrop(Pictures::transparentpixel());
    // The bar spans the editor's full 1920-wide layout and 70 high; every rect below is in the
    // bar's coordinates.
    setEditorGeometry(CanvasToolBar, QRect(0, 0, 1920, 70));
    CanvasToolBar->setFocusPolicy(Qt::NoFocus);

    QWidget *bar = CanvasToolBar;
    FontMenu = popup(bar, "FontMenu", QRect(1094, 9, 124, 25), QStringLiteral("Change Font"));
    Separator5 = separator(bar, "Separator5", QRect(115, 6, 1, 56));
    Separator1 = separator(bar, "Separator1", QRect(397, 6, 1, 56));
    // Makes the four spacing fields; they must exist before bindToolbarHandlers installs their
    // filters.
    createSpacingGroup();
    Separator2 = separator(bar, "Separator2", QRect(645, 6, 1, 56));
    Separator6 = separator(bar, "Separator6", QRect(1231, 6, 1, 56));
    Separator4 = separator(bar, "Separator4", QRect(1004, 6, 1, 56));
    // Only this separator is disabled; the others stay enabled.
    Separator4->setEnabled(false);
    CanvasWidth = icon(bar, "CanvasWidth", QRect(174, 35, 30, 30), PictureName::Width);
    CanvasHeight = icon(bar, "CanvasHeight", QRect(174, 7, 30, 30), PictureName::Height);
    CanvasPoints = icon(bar, "CanvasPoints", QRect(259, 7, 30, 30), PictureName::Points);
    CanvasGaps = icon(bar, "CanvasGaps", QRect(259, 35, 30, 30), PictureName::Groups);
    CanvasFontsSelect = icon(bar, "CanvasFontsSelect", QRect(1068, 12, 19, 18), PictureName::font_go,
                             QStringLiteral("Change Font"));
    // The groups only create widgets; their handlers are all bound at the end, once every widget
    // exists.
    createPatchbayGroup();
    Separator3 = separator(bar, "Separator3", QRect(749, 6, 1, 56));
    createEditGroup();
    createFontGroup();
    // Last, because the lambdas and filters refer to widgets made by each group above.
    bindToolbarHandlers();
}

void ToolbarControls::createSpacingGroup()
{
    QWidget *bar = CanvasToolBar;
    // The gaps field starts empty, while the others start at "48", "7" and "8".
    TextFieldGaps = spacingField(bar, "TextFieldGaps", QRect(295, 38, 39, 25), QStringLiteral("Space Between Groups"),
                                 QString());
    TextFieldPoints = spacingField(bar, "TextFieldPoints", QRect(295, 9, 39, 25), QStringLiteral("TT Points Per Row"),
                                   QStringLiteral("48"));
    TextFieldWidth = spacingField(bar, "TextFieldWidth", QRect(210, 38, 39, 25),
                                  QStringLiteral("Width Between Patch Points"), QStringLiteral("7"));
    TextFieldHeight = spacingField(bar, "TextFieldHeight", QRect(210, 9, 39, 25), QStringLiteral("Label Height"),
                                   QStringLiteral("8"));
}

void ToolbarControls::createPatchbayGroup()
{
    QWidget *bar = CanvasToolBar;
    PatchbayInventoryCombo = popup(bar, "PatchbayInventoryCombo", QRect(437, 9, 145, 25));
    SystemPresetCombo = popup(bar, "SystemPresetCombo", QRect(437, 38, 145, 25), QStringLiteral("System Preset Labels"));
    CanvasFonts7 = icon(bar, "CanvasFonts7", QRect(410, 40, 19, 18), PictureName::odbs_database,
                        QStringLiteral("System Presets"));
    // The only icon here given Tab focus; the others keep what icon() gives them.
    CanvasFonts7->setFocusPolicy(Qt::TabFocus);
    CanvasSystemSpacing2 = icon(bar, "CanvasSystemSpacing2", QRect(410, 12, 19, 18), PictureName::database_cleanup,
                                QStringLiteral("Patchbay Selection"));
}

void ToolbarControls::createEditGroup()
{
    QWidget *bar = CanvasToolBar;
    ToolButtonLabel = pictureButton(bar, "ToolButtonLabel", QRect(119, 15, 50, 40), PictureName::ButtonCombo,
                                    QStringLiteral("Label Spacing Template Menu"));
    ToolButtonMerge = pictureButton(bar, "ToolButtonMerge", QRect(902, 15, 50, 40), PictureName::ButtonCenter,
                                    QStringLiteral("Merge Cell"));
    ToolButtonFontDown = pictureButton(bar, "ToolButtonFontDown", QRect(1194, 38, 25, 25),
                                       PictureName::MenuEditFontSmaller, QStringLiteral("Font Size Smaller"));
    ToolButtonFontUp = pictureButton(bar, "ToolButtonFontUp", QRect(1165, 38, 25, 25),
                                     PictureName::MenuEditFontBigger, QStringLiteral("Font Size Bigger"));
    ToolButtonBold = pictureButton(bar, "ToolButtonBold", QRect(1007, 15, 50, 40), PictureName::ButtonBold,
                                   QStringLiteral("Bold Text"));
    ToolButtonColorSwatch = pictureButton(bar, "ToolButtonColorSwatch", QRect(752, 15, 50, 40),
                                          PictureName::ButtonColor, QStringLiteral("Color Menu Dropdown"));
    ToolButtonHelp = pictureButton(bar, "ToolButtonHelp", QRect(1243, 7, 25, 25), PictureName::MenuHelp,
                                   QStringLiteral("Show Help"));
    ToolButtonPrint = pictureButton(bar, "ToolButtonPrint", QRect(62, 15, 50, 40), PictureName::ButtonPrinter,
                                    QStringLiteral("Print Menu"));
    ToolButtonFile = pictureButton(bar, "ToolButtonFile", QRect(12, 15, 50, 40), PictureName::ButtonFile,
                                   QStringLiteral("Project File Options"));
    ToolbuttonUndo = pictureButton(bar, "ToolbuttonUndo", QRect(647, 15, 50, 40), PictureName::ButtonUndo,
                                   QStringLiteral("Undo"));
    // Undo and Redo start disabled with their disabled pictures; showUndoRedo is what turns them
    // on.
    ToolbuttonUndo->setBackdrop(PictureName::ButtonUndoDisabled);
    ToolbuttonUndo->setEnabled(false);
    ToolButtonDraw = pictureButton(bar, "ToolButtonDraw", QRect(952, 15, 50, 40), PictureName::ButtonLine,
                                   QStringLiteral("Draw Line"));
    ToolbuttonPaste1 = pictureButton(bar, "ToolbuttonPaste1", QRect(852, 15, 50, 40), PictureName::ButtonPaste,
                                     QStringLiteral("Paste"));
    ToolbuttonCopy = pictureButton(bar, "ToolbuttonCopy", QRect(802, 15, 50, 40), PictureName::ButtonCopy,
                                   QStringLiteral("Copy"));
    ToolbuttonRedo = pictureButton(bar, "ToolbuttonRedo", QRect(697, 15, 50, 40), PictureName::ButtonRedo,
                                   QStringLiteral("Redo"));
    ToolbuttonRedo->setBackdrop(PictureName::ButtonRedoDisabled);
    ToolbuttonRedo->setEnabled(false);

    ToolButtonSmallInsert = pictureButton(bar, "ToolButtonSmallInsert", QRect(585, 38, 58, 25),
                                          PictureName::SmallButtonInsert, QStringLiteral("Insert Selected Template"));
    // The caption is made as a child of its button, so it sits on the button's picture and moves
    // and hides with it.
    SmallLabelInsert = smallCaption(ToolButtonSmallInsert, "SmallLabelInsert", QStringLiteral("Insert"));
    ToolButtonSmallRecall = pictureButton(bar, "ToolButtonSmallRecall", QRect(585, 9, 58, 25),
                                          PictureName::SmallButtonRefresh,
                                          QStringLiteral("Recall Listed Patchbay Label"));
    SmallLabelRecall = smallCaption(ToolButtonSmallRecall, "SmallLabelRecall", QStringLiteral("Recall"));
    ToolButtonSmallSave = pictureButton(bar, "ToolButtonSmallSave", QRect(337, 38, 58, 25),
                                        PictureName::SmallButtonAdd, QStringLiteral("Save Current Label Spacing"));
    SmallLabelSave = smallCaption(ToolButtonSmallSave, "SmallLabelSave", QStringLiteral("Save"));
    ToolButtonSmallApply = pictureButton(bar, "ToolButtonSmallApply", QRect(337, 9, 58, 25),
                                         PictureName::SmallButtonCheck,
                                         QStringLiteral("Apply Current Label Spacing"));
    SmallLabelApply = smallCaption(ToolButtonSmallApply, "SmallLabelApply", QStringLiteral("Apply"));
}

void ToolbarControls::createFontGroup()
{
    QWidget *bar = CanvasToolBar;
    CanvasFontsPoints1 = icon(bar, "CanvasFontsPoints1", QRect(1068, 40, 19, 18), PictureName::font_subscript);
    ComboFontSize = popup(bar, "ComboFontSize", QRect(1094, 38, 48, 22), QStringLiteral("Change Font Size"));

    // The look-alikes shown in place of Merge, Draw Line and Bold during a
    // multi-selection; never enabled.
    struct LookAlike {
        // A reference to the ToolbarControls member, so the loop below writes the new button
        // straight into that member.
        PictureButton *&button;
        const char *name;
        QRect rect;
        QLatin1StringView pictures;
        QLatin1StringView disabled;
        const char *helpTag;
    };
    // Parked at x 1437 to 1591, away from the real buttons; showFormatLookAlikes moves each one
    // onto its real button's spot when shown.
    const LookAlike lookAlikes[] = {
        {ToolButtonDrawDisabled, "ToolButtonDrawDisabled", QRect(1487, 20, 50, 40), PictureName::ButtonLine,
         PictureName::ButtonLineDisabled, "Draw Line"},
        {ToolButtonMergeDisabled, "ToolButtonMergeDisabled", QRect(1437, 20, 50, 40), PictureName::ButtonCenter,
         PictureName::ButtonCenterDisabled, "Merge Cell"},
        {ToolButtonBoldDisabled, "ToolButtonBoldDisabled", QRect(1541, 20, 50, 40), PictureName::ButtonBold,
         PictureName::ButtonBoldDisabled, "Bold Text"},
    };
    for (const LookAlike &l : lookAlikes) {
        // Assigning through the reference sets ToolbarControls' own pointer, so
        // showFormatLookAlikes later finds the button.
        l.button = pictureButton(bar, l.name, l.rect, l.pictures, QLatin1String(l.helpTag));
        l.button->setBackdrop(l.disabled);
        l.button->setEnabled(false);
        l.button->hide();
    }
}

void ToolbarControls::bindToolbarHandlers()
{
    // Command lambdas capture this editor pointer by value; the mouse lambdas capture this and go
    // through the handlers below.
    ContainerControl1 *e = m_toolbarEditor;

    ToolButtonFile->handlers.MouseDown = [this](int x, int y) { return ToolButtonFile_MouseDown(x, y); };
    ToolButtonFile->handlers.MouseUp = [this](int x, int y) { ToolButtonFile_MouseUp(x, y); };
    ToolButtonPrint->handlers.MouseDown = [this](int x, int y) { return ToolButtonPrint_MouseDown(x, y); };
    ToolButtonPrint->handlers.MouseUp = [this](int x, int y) { ToolButtonPrint_MouseUp(x, y); };
    ToolButtonLabel->handlers.MouseEnter = [this] { ToolButtonLabel_MouseEnter(); };
    ToolButtonLabel->handlers.MouseExit = [this] { ToolButtonLabel_MouseExit(); };
    ToolButtonLabel->handlers.MouseDown = [this](int x, int y) { return ToolButtonLabel_MouseDown(x, y); };
    ToolButtonLabel->handlers.MouseUp = [this](int x, int y) { ToolButtonLabel_MouseUp(x, y); };
    ToolButtonColorSwatch->handlers.MouseEnter = [this] { ToolButtonColorSwatch_MouseEnter(); };
    ToolButtonColorSwatch->handlers.MouseExit = [this] { ToolButtonColorSwatch_MouseExit(); };
    ToolButtonColorSwatch->handlers.MouseDown = [this](int x, int y) { return ToolButtonColorSwatch_MouseDown(x, y); };
    ToolButtonColorSwatch->handlers.MouseUp = [this](int x, int y) { ToolButtonColorSwatch_MouseUp(x, y); };
    ToolButtonSmallApply->handlers.MouseUp = [this](int x, int y) { ToolButtonSmallApply_MouseUp(x, y); };
    ToolButtonSmallSave->handlers.MouseUp = [this](int x, int y) { ToolButtonSmallSave_MouseUp(x, y); };
    ToolButtonSmallRecall->handlers.MouseUp = [this](int x, int y) { ToolButtonSmallRecall_MouseUp(x, y); };
    ToolButtonFontUp->handlers.MouseUp = [this](int x, int y) { ToolButtonFontUp_MouseUp(x, y); };
    ToolButtonFontDown->handlers.MouseUp = [this](int x, int y) { ToolButtonFontDown_MouseUp(x, y); };
    ToolButtonMerge->handlers.MouseEnter = [this] { ToolButtonMerge_MouseEnter(); };
    ToolButtonMerge->handlers.MouseExit = [this] { ToolButtonMerge_MouseExit(); };
    ToolButtonMerge->handlers.MouseUp = [this](int x, int y) { ToolButtonMerge_MouseUp(x, y); };
    ToolButtonDraw->handlers.MouseEnter = [this] { ToolButtonDraw_MouseEnter(); };
    ToolButtonDraw->handlers.MouseExit = [this] { ToolButtonDraw_MouseExit(); };
    ToolButtonDraw->handlers.MouseUp = [this](int x, int y) { ToolButtonDraw_MouseUp(x, y); };
    ToolButtonBold->handlers.MouseEnter = [this] { ToolButtonBold_MouseEnter(); };
    ToolButtonBold->handlers.MouseExit = [this] { ToolButtonBold_MouseExit(); };
    ToolButtonBold->handlers.MouseUp = [this](int x, int y) { ToolButtonBold_MouseUp(x, y); };

    // The buttons that follow the usual behaviour run one command on release.
    ToolButtonSmallInsert->handlers.Command = [e] { e->Insert(); };
    // These run the editor command directly with no picture change here; the Command handler is
    // what the button fires on release.
    ToolbuttonUndo->handlers.Command = [e] { e->UndoRecallFromTempfile(); };
    ToolbuttonRedo->handlers.Command = [e] { e->RedoRecallFromTempfile(); };
    ToolbuttonCopy->handlers.Command = [e] { e->Copy(); };
    ToolbuttonPaste1->handlers.Command = [e] { e->Paste(); };
    ToolButtonHelp->handlers.Command = [e] { e->Help(); };

    // Each filter becomes the field's child and uses the unsigned rule. The lambda returns the
    // field's KeyDown result, where true refuses the key.
    SpacingFieldFilter::install(TextFieldHeight, [this](const QString &key) { return TextFieldHeight_KeyDown(key); });
    SpacingFieldFilter::install(TextFieldWidth, [this](const QString &key) { return TextFieldWidth_KeyDown(key); });
    SpacingFieldFilter::install(TextFieldPoints, [this](const QString &key) { return TextFieldPoints_KeyDown(key); });
    SpacingFieldFilter::install(TextFieldGaps, [this](const QString &key) { return TextFieldGaps_KeyDown(key); });

    // Change handlers forward the pop-up's new choice to the matching handler below.
    PatchbayInventoryCombo->handlers.Change = [this] { PatchbayInventoryCombo_Change(); };
    FontMenu->handlers.Change = [this] { FontMenu_Change(); };
    ComboFontSize->handlers.Change = [this] { ComboFontSize_Change(); };
}

void ToolbarControls::openToolbarControls()
{
    // FontMenu_Open also fills the editor's installed-font list and MasterFontCount, which
    // installedFontRow bounds its search by.
    FontMenu_Open();
    PatchbayInventoryCombo_Open();
    SystemPresetCombo_Open();
    ComboFontSize_Open();
}

// --- The spacing fields as one value -------------------------------------------------------

QLineEdit *ToolbarControls::spacingFieldOf(int settingsColumn) const
{
    // Pins the column values to the array indices below, so spacingFieldOf can index by column
    // directly.
    static_assert(PatchbayBlock::Height == 0 && PatchbayBlock::Width == 1 && PatchbayBlock::Points == 2
                  && PatchbayBlock::GroupSpacing == 3);
    const std::array<QLineEdit *, 4> fields{TextFieldHeight, TextFieldWidth, TextFieldPoints, TextFieldGaps};
    // The column is clamped: -1 gives the height field and 7 the gaps field, never an out-of-range
    // read.
    return fields[size_t(std::clamp(settingsColumn, 0, 3))];
}

StripSpacing ToolbarControls::spacing() const
{
    // Aggregate order follows StripSpacing's fields: height, width, points, groupSpacing.
    return {TextFieldHeight->text(), TextFieldWidth->text(), TextFieldPoints->text(), TextFieldGaps->text()};
}

void ToolbarControls::setSpacing(const StripSpacing &spacing)
{
    // Writes each field from the text of its own column, so the four fields match the given
    // spacing.
    for (int column : {PatchbayBlock::Height, PatchbayBlock::Width, PatchbayBlock::Points, PatchbayBlock::GroupSpacing})
        setSpacingField(column, spacing.text(column));
}

void ToolbarControls::setSpacingField(int settingsColumn, const QString &text)
{
    // The text goes straight to QLineEdit::setText, by code, not as typing.
    spacingFieldOf(settingsColumn)->setText(text);
}

// --- The patchbay and preset pop-ups ----------------------------------------------------------

int ToolbarControls::shownBay() const
{
    // The pop-up's 0-based row becomes a 1-based bay: row 2 gives bay 3. No choice (-1) gives 1,
    // and a row past the last bay gives PatchbayBlock::BayCount.
    return std::clamp(PatchbayInventoryCombo->ListIndex() + 1, 1, PatchbayBlock::BayCount);
}

// The inverse of shownBay: bay 3 selects row 2.
void ToolbarControls::setShownBay(int bay) { PatchbayInventoryCombo->setListIndex(bay - 1); }

void ToolbarControls::showPatchbayEntries(const QStringList &entries) { PatchbayInventoryCombo->replaceRows(entries); }

// The preset index is the pop-up row, as SystemPresetCombo_Open fills row k with preset k.
int ToolbarControls::labelPresetIndex() const { return SystemPresetCombo->ListIndex(); }

void ToolbarControls::showLabelPreset(int index) { SystemPresetCombo->setListIndex(index); }

// --- The look of the format and undo buttons ------------------------------------------------

void ToolbarControls::showMergePressed(bool pressed)
{
    ToolButtonMerge->setBackdrop(pressed ? PictureName::ButtonCenterDown : PictureName::ButtonCenter);
}

void ToolbarControls::showLinePressed(bool pressed)
{
    ToolButtonDraw->setBackdrop(pressed ? PictureName::ButtonLineDown : PictureName::ButtonLine);
}

void ToolbarControls::showBoldPressed(bool pressed)
{
    ToolButtonBold->setBackdrop(pressed ? PictureName::ButtonBoldDown : PictureName::ButtonBold);
}

// Shown, each look-alike takes its real button's place at y 15 and the real one hides. Hidden,
// only visibility flips back, and the look-alikes stay where they were moved.
void ToolbarControls::showFormatLookAlikes(bool shown)
{
    if (shown) {
        const std::pair<PictureButton *, int> lookAlikes[] = {
            {ToolButtonMergeDisabled, 902}, {ToolButtonDrawDisabled, 952}, {ToolButtonBoldDisabled, 1007}};
        for (const auto &[button, left] : lookAlikes) {
            // The button's current rect in editor coordinates keeps its size, and only the
            // top-left is moved; for Merge that puts it at (902, 15), where ToolButtonMerge was
            // made.
            QRect r = localToEditor(button);
            r.moveTopLeft(QPoint(left, 15));
            setEditorGeometry(button, r);
            button->show();
        }
        ToolButtonMerge->hide();
        ToolButtonDraw->hide();
        ToolButtonBold->hide();
    } else {
        ToolButtonMerge->show();
        ToolButtonDraw->show();
        ToolButtonBold->show();
        ToolButtonMergeDisabled->hide();
        ToolButtonDrawDisabled->hide();
        ToolButtonBoldDisabled->hide();
    }
}

void ToolbarControls::showUndoRedo(bool undo, bool redo)
{
    ToolbuttonUndo->setEnabled(undo);
    ToolbuttonUndo->setBackdrop(undo ? PictureName::ButtonUndo : PictureName::ButtonUndoDisabled);
    ToolbuttonRedo->setEnabled(redo);
    ToolbuttonRedo->setBackdrop(redo ? PictureName::ButtonRedo : PictureName::ButtonRedoDisabled);
}

void ToolbarControls::pinColourPaletteOpen()
{
    ContainerControl1 *e = m_toolbarEditor;
    // The palette is made if needed before it is shown. The clicked flag set below is the one
    // colourDropdown hands its DropdownButton, so the button treats the palette as open.
    e->ensureColourPalette();
    e->CanvasColorDropdown->setVisible(true);
    ToolButtonColorSwatch->setBackdrop(PictureName::ButtonColorDown);
    e->ToolButtonColorsClicked = true;
}

// --- The shown font ---------------------------------------------------------------------------

ShownFont ToolbarControls::shownFont() const
{
    const ContainerControl1 *e = m_toolbarEditor;
    // Both values come from the editor's state, not from the pop-ups, which may show no row.
    return {e->debugState().shownFontName, e->debugState().shownFontSize};
}

void ToolbarControls::setShownFont(const QString &name, int size)
{
    // Sets name and size on the editor and the strips first, then the size pop-up, and last the
    // strips' drawn size.
    setShownFontName(name);
    setStripFont(name);
    setStripTextSize(size);
    setShownFontSize(QString::number(size));
    // Size 10 gives row 4 and is selected; size 25 gives row 19, past the 15 rows, so the pop-up
    // shows no row while the size is still stored.
    const int sizeRow = size - FontSizeRowOffset;
    if (sizeRow >= 0 && sizeRow < ComboFontSize->ListCount())
        ComboFontSize->setListIndex(sizeRow);
    else
        ComboFontSize->showRow(-1);
    // The strips draw 3 larger than the stored size, as after the font-size
    // command, whether or not the pop-up's selection changed.
    setStripTextSize(size + 3);
}

void ToolbarControls::setShownFontName(const QString &name) { m_toolbarEditor->showFontName(name); }

void ToolbarControls::setShownFontSize(const QString &size) { m_toolbarEditor->showFontSize(size); }

void ToolbarControls::setStripFont(const QString &name)
{
    // Both strip sides get the same font.
    for (const StripSide &side : StripSide::both(*m_toolbarEditor))
        side.strip().setTextFont(name);
}

void ToolbarControls::setStripTextSize(double size)
{
    for (const StripSide &side : StripSide::both(*m_toolbarEditor))
        side.strip().setTextSize(size);
}

// Read from the grid list alone, on the assumption that both strips were set together by
// setStripTextSize.
double ToolbarControls::stripTextSize() const { return m_toolbarEditor->GridList->TextSize(); }

std::optional<QString> ToolbarControls::chosenFontName() const
{
    // A ListIndex of -1 means no row is chosen, which is reported as no font rather than as an
    // empty name.
    if (FontMenu->ListIndex() == -1)
        return std::nullopt;
    return FontMenu->Text();
}

std::optional<double> ToolbarControls::chosenFontSize() const
{
    if (ComboFontSize->ListIndex() == -1)
        return std::nullopt;
    // The row's text, such as "12", becomes 12; no row chosen gives no value.
    return TextNumber::toNumber(ComboFontSize->Text());
}

void ToolbarControls::chooseFontRow(int row) { FontMenu->setListIndex(row); }

void ToolbarControls::chooseDefaultFontSize() { ComboFontSize->chooseRow(DefaultFontSizeRow); }

// Searches the editor's installed list, case ignored, and returns -1 when the name is absent. Only
// the first MasterFontCount entries count, and the search runs from the end, so of two matches the
// later row wins.
int ToolbarControls::installedFontRow(const QString &name) const
{
    const ContainerControl1 *e = m_toolbarEditor;
    const QStringList &installed = e->debugState().installedFonts;
    const int rows = qMin(e->MasterFontCount, int(installed.size()));
    for (int row = rows - 1; row >= 0; --row)
        if (installed.at(row).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// --- File and Print -------------------------------------------------------------------------

bool ToolbarControls::ToolButtonFile_MouseDown(int, int)
{
    ContainerControl1 *e = m_toolbarEditor;
    // Each press toggles the file drop-down, and the button takes its pressed picture either way.
    if (e->fileDropdownShown())
        e->hideFileDropdown();
    else
        e->showFileDropdown();
    ToolButtonFile->setBackdrop(PictureName::ButtonFileDown);
    return true;
}

void ToolbarControls::ToolButtonFile_MouseUp(int, int)
{
    ToolButtonFile->setBackdrop(PictureName::ButtonFileOver);
}

bool ToolbarControls::ToolButtonPrint_MouseDown(int, int)
{
    // The print preview opens on the press. It is modal but keeps no loop
    // of its own, so the button takes its pressed picture when the window
    // has gone, as after a press that waited for it.
    ContainerControl1 *e = m_toolbarEditor;
    // When no preview window comes back, nothing is connected and the picture is left as it was.
    QWidget *preview = e->host().showPrintPreview(*e);
    if (preview) {
        // Tied to ToolButtonPrint as context, so if the button is destroyed first, Qt drops the
        // connection and the lambda never runs.
        QObject::connect(preview, &QObject::destroyed, ToolButtonPrint,
                         [this] { ToolButtonPrint->setBackdrop(PictureName::ButtonPrinterDown); });
    }
    return true;
}

void ToolbarControls::ToolButtonPrint_MouseUp(int, int)
{
    ToolButtonPrint->setBackdrop(PictureName::ButtonPrinterOver);
}

// --- Label Spacing button and colour button ---------------------------------------------------
// Both show their panel by one scheme (DropdownButton): the Label Spacing
// button shows the spacing drop-down, the colour button the colour palette.
// Entering the Label Spacing button also hides the file drop-down, which
// lies where the spacing drop-down opens.

DropdownButton ToolbarControls::labelSpacingDropdown() const
{
    // Made afresh for each event over the editor's button, panel and clicked flag, with the panel
    // created first if it does not yet exist.
    ContainerControl1 *e = m_toolbarEditor;
    e->ensureSpacingDropdown();
    return DropdownButton(*ToolButtonLabel, *e->CanvasSpacingDropdown, e->ToolButtonLabelIsClicked);
}

DropdownButton ToolbarControls::colourDropdown() const
{
    ContainerControl1 *e = m_toolbarEditor;
    e->ensureColourPalette();
    return DropdownButton(*ToolButtonColorSwatch, *e->CanvasColorDropdown, e->ToolButtonColorsClicked);
}

void ToolbarControls::ToolButtonLabel_MouseEnter()
{
    // Runs before the drop-down logic, so the file drop-down is gone before the spacing drop-down
    // opens in its place.
    m_toolbarEditor->hideFileDropdown();
    labelSpacingDropdown().mouseEnter();
}

void ToolbarControls::ToolButtonLabel_MouseExit() { labelSpacingDropdown().mouseExit(); }
bool ToolbarControls::ToolButtonLabel_MouseDown(int, int) { return labelSpacingDropdown().mouseDown(); }
void ToolbarControls::ToolButtonLabel_MouseUp(int, int) { labelSpacingDropdown().mouseUp(); }

void ToolbarControls::ToolButtonColorSwatch_MouseEnter() { colourDropdown().mouseEnter(); }
void ToolbarControls::ToolButtonColorSwatch_MouseExit() { colourDropdown().mouseExit(); }
bool ToolbarControls::ToolButtonColorSwatch_MouseDown(int, int) { return colourDropdown().mouseDown(); }
void ToolbarControls::ToolButtonColorSwatch_MouseUp(int, int) { colourDropdown().mouseUp(); }

// --- Spacing, patchbay and font buttons --------------------------------------------------------

void ToolbarControls::ToolButtonSmallApply_MouseUp(int, int)
{
    // The hover picture is set first, then the typed spacing is laid out, and then the window
    // title is marked as having unsaved changes.
    ToolButtonSmallApply->setBackdrop(PictureName::SmallButtonCheckOver);
    m_toolbarEditor->LabelLayoutTOValueWindow();
    m_toolbarEditor->TitleUnsavedChanges();
}

void ToolbarControls::ToolButtonSmallSave_MouseUp(int, int)
{
    ToolButtonSmallSave->setBackdrop(PictureName::SmallButtonAddOver);
    // The fields are offered as they stand, unchecked; the new type reaches
    // "user.bay" only through the dialog's "Save and Exit".
    m_toolbarEditor->host().newUserBay(
        {TextFieldHeight->text(), TextFieldWidth->text(), TextFieldPoints->text(), TextFieldGaps->text()});
}

void ToolbarControls::ToolButtonSmallRecall_MouseUp(int, int)
{
    ToolButtonSmallRecall->setBackdrop(PictureName::SmallButtonRefreshOver);
    // The editor recalls the patchbay recorded by PatchbayInventoryCombo_Change.
    m_toolbarEditor->RecallButton();
}

void ToolbarControls::ToolButtonFontUp_MouseUp(int, int)
{
    ToolButtonFontUp->setBackdrop(PictureName::MenuEditFontBiggerOver);
    // The size pop-up moves only if stepFontSize accepts the step; the picture changes either way.
    stepFontSize(+1);
}

void ToolbarControls::ToolButtonFontDown_MouseUp(int, int)
{
    ToolButtonFontDown->setBackdrop(PictureName::MenuEditFontSmallerOver);
    stepFontSize(-1);
}

void ToolbarControls::stepFontSize(int step)
{
    // At "6" or "20" the step is refused whole: a size the pop-up cannot show
    // would be stored in the patchbay, and a recall could not select it.
    const int row = ComboFontSize->ListIndex() + step;
    // With "20" at row 14, a step of +1 gives row 15, which equals ListCount, so the step is
    // refused. No row chosen (-1) is refused too.
    if (ComboFontSize->ListIndex() < 0 || row < 0 || row >= ComboFontSize->ListCount())
        return;
    // The editor command runs before the pop-up moves to the new row.
    if (step > 0)
        m_toolbarEditor->FontPlus();
    else
        m_toolbarEditor->FontMinus();
    ComboFontSize->setListIndex(row);
}

// --- Merge, Draw Line and Bold ---------------------------------------------------------------
// The flag is read afresh from the grid at each event. Only "1" counts: a
// pair merged today holds "2", a removed bold "0".

bool ToolbarControls::formatFlagSet(StripSide::Attribute attribute) const
{
    ContainerControl1 *e = m_toolbarEditor;
    const std::optional<StripSide> side = e->selectedSide();
    const std::optional<CellPosition> cell = e->currentCell();
    // False when no strip side or no cell is selected, as well as when the cell's flag is anything
    // but "1".
    return side && cell && side->gridText(attribute, cell->row, cell->column) == QLatin1String("1");
}

void ToolbarControls::showFormatFlag(PictureButton *button, StripSide::Attribute attribute, const QString &picture)
{
    // A set flag shows the button's picture-set name with "Down" added. Otherwise the picture
    // given by the caller is used, which differs between enter, exit and release.
    button->setBackdrop(formatFlagSet(attribute) ? button->PictureSet() + QStringLiteral("Down") : picture);
}

void ToolbarControls::ToolButtonMerge_MouseEnter()
{
    showFormatFlag(ToolButtonMerge, StripSide::Attribute::Span, PictureName::ButtonCenterOver);
}

void ToolbarControls::ToolButtonMerge_MouseExit()
{
    showFormatFlag(ToolButtonMerge, StripSide::Attribute::Span, PictureName::ButtonCenter);
}

void ToolbarControls::ToolButtonMerge_MouseUp(int, int)
{
    // The flag is looked at again after CenterMerge, so a merge just made shows pressed at once.
    ToolButtonMerge->setBackdrop(PictureName::ButtonCenterOver);
    m_toolbarEditor->CenterMerge();
    showFormatFlag(ToolButtonMerge, StripSide::Attribute::Span, PictureName::ButtonCenterOver);
}

void ToolbarControls::ToolButtonDraw_MouseEnter()
{
    showFormatFlag(ToolButtonDraw, StripSide::Attribute::Line, PictureName::ButtonLineOver);
}

void ToolbarControls::ToolButtonDraw_MouseExit()
{
    // On exit an unset flag returns to the resting picture, not the hover one.
    showFormatFlag(ToolButtonDraw, StripSide::Attribute::Line, PictureName::ButtonLine);
}

void ToolbarControls::ToolButtonDraw_MouseUp(int, int)
{
    // No second look after the command: the hover picture stays until the
    // pointer leaves or the strips repaint, whatever the line now is.
    ToolButtonDraw->setBackdrop(PictureName::ButtonLineOver);
    m_toolbarEditor->Draw();
}

void ToolbarControls::ToolButtonBold_MouseEnter()
{
    showFormatFlag(ToolButtonBold, StripSide::Attribute::Bold, PictureName::ButtonBoldOver);
}

void ToolbarControls::ToolButtonBold_MouseExit()
{
    showFormatFlag(ToolButtonBold, StripSide::Attribute::Bold, PictureName::ButtonBold);
}

void ToolbarControls::ToolButtonBold_MouseUp(int, int)
{
    ToolButtonBold->setBackdrop(PictureName::ButtonBoldOver);
    // As with Merge, the flag is read again after the command so the picture follows the new bold
    // state.
    m_toolbarEditor->Bold();
    showFormatFlag(ToolButtonBold, StripSide::Attribute::Bold, PictureName::ButtonBoldOver);
}

// --- Spacing fields ---------------------------------------------------------------------------

bool ToolbarControls::spacingFieldKeyDown(QLineEdit *field, const QString &key)
{
    // Runs for every key, including keys the rule then refuses.
    m_toolbarEditor->clearBayTypeChoices();
    // The unsigned rule: "-" is refused in all four spacing fields.
    return SpacingFieldFilter::keyDown(field, key);
}

bool ToolbarControls::TextFieldHeight_KeyDown(const QString &key) { return spacingFieldKeyDown(TextFieldHeight, key); }
bool ToolbarControls::TextFieldWidth_KeyDown(const QString &key) { return spacingFieldKeyDown(TextFieldWidth, key); }
bool ToolbarControls::TextFieldPoints_KeyDown(const QString &key) { return spacingFieldKeyDown(TextFieldPoints, key); }
bool ToolbarControls::TextFieldGaps_KeyDown(const QString &key) { return spacingFieldKeyDown(TextFieldGaps, key); }

// --- Pop-ups ----------------------------------------------------------------------------------

void ToolbarControls::PatchbayInventoryCombo_Open()
{
    // Row 0 is set again after the rebuild, so the first row is chosen whatever the rebuild left
    // selected.
    PatchbayInventoryCombo->setListIndex(0);
    m_toolbarEditor->RebuildDropdown();
    PatchbayInventoryCombo->setListIndex(0);
}

void ToolbarControls::PatchbayInventoryCombo_Change()
{
    ContainerControl1 *e = m_toolbarEditor;
    const int row = PatchbayInventoryCombo->ListIndex();
    if (row == CopyLabelRow) {
        // The pop-up goes back to the shown bay's row before the panel opens, so the command row
        // never stays chosen.
        PatchbayInventoryCombo->setListIndex(e->CurrentDisplayedBay);
        e->showCopyLabelPanel();
    } else if (row == ImportLabelRow) {
        // Reset at once, before the import runs later from the event queue.
        PatchbayInventoryCombo->setListIndex(e->CurrentDisplayedBay);
        // Once the pop-up's own signal is over: the file dialog runs an
        // event loop of its own.
        QMetaObject::invokeMethod(
            e, [e] { guardEvent([e] { e->ImportLabel(); }); }, Qt::QueuedConnection);
    } else if (row >= 0) {
        // Choosing only records the patchbay; Recall shows it.
        e->CurrentDisplayedBay = row;
        // CurrentDisplayedBay keeps the 0-based row, the same index shownBay turns into bay row +
        // 1; the row is chosen again after the rebuild.
        e->RebuildDropdown();
        PatchbayInventoryCombo->setListIndex(e->CurrentDisplayedBay);
    }
}

void ToolbarControls::SystemPresetCombo_Open()
{
    // Item k is preset k: Insert takes the preset by the pop-up's index.
    for (const QString &name : LabelPresets::names())
        SystemPresetCombo->AddRow(name);
}

void ToolbarControls::FontMenu_Open()
{
    ContainerControl1 *e = m_toolbarEditor;
    for (const QString &family : fontFamilies()) {
        // The pop-up row, the editor's installed list and MasterFontCount grow together, one per
        // family.
        FontMenu->AddRow(family);
        e->addInstalledFont(family);
        e->MasterFontCount += 1;
    }
    // Called only after every family has been added.
    e->SetDefaultFont();
}

void ToolbarControls::FontMenu_Change() { m_toolbarEditor->FontChange(); }

void ToolbarControls::ComboFontSize_Open()
{
    // Adds "6" to "20", one row per size, so row r holds size r + 6.
    for (int size = FontSizeRowOffset; size < FontSizeRowOffset + FontSizeRows; ++size)
        ComboFontSize->AddRow(QString::number(size));
    // Row 4 selects "10" as the starting size.
    ComboFontSize->setListIndex(DefaultFontSizeRow);
}

// The editor reads the newly chosen size itself; nothing is passed.
void ToolbarControls::ComboFontSize_Change() { m_toolbarEditor->FontSizeChange(); }
