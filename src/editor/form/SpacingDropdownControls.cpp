/*
 * Builds the spacing drop-down only when first needed and keeps its state in members. Creation
 * just remembers the editor and connects to the user-type list's loaded and editsKept signals;
 * ensureSpacingDropdown builds the panel later. The chosen rows and the user type names are stored
 * in members, so the choose and list calls work before the panel exists, and the show helpers copy
 * them into the pop-ups once they are built. Choosing a built-in or a user type passes that type's
 * height, width, points-per-bay and group-spacing fields to the editor's setSpacing and clears the
 * other pop-up's choice.
 */
#include "editor/form/SpacingDropdownControls.h"

#include "core/UnhandledException.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/FormControls.h"
#include "editor/widgets/PictureButton.h"
#include "editor/pictures/PictureConstants.h"
#include "platform/Graphics.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayTypes.h"
#include "project/UserBayList.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace FormControls;

void SpacingDropdownControls::createSpacingDropdownControls(ContainerControl1 &editor)
{
    m_spacingEditor = &editor;

    // The user pop-up follows the user types when they are read from
    // "user.bay" and when the dialog's edits are kept unsaved.
    UserBayList &types = editor.host().userBays();
    // Both handlers run inside guardEvent. After loaded the list is rebuilt and the first type is
    // chosen; after editsKept the list is only rebuilt, so the spacing fields keep what they show.
    QObject::connect(&types, &UserBayList::loaded, &editor, [this] { guardEvent([this] { listUserBays(); }); });
    QObject::connect(&types, &UserBayList::editsKept, &editor,
                     [this] { guardEvent([this] { relistUserBaysQuietly(); }); });
}

void SpacingDropdownControls::ensureSpacingDropdown()
{
    // Later calls return here, so each child and handler below is created and bound only once.
    if (CanvasSpacingDropdown)
        return;
    ContainerControl1 &editor = *m_spacingEditor;

    CanvasSpacingDropdown = dropDownPanel(&editor, "CanvasSpacingDropdown", QRect(116, 70, 281, 70));
    CanvasSpacingDropdown->handlers.Paint = [this](Graphics &g) { CanvasSpacingDropdown_Paint(g); };

    QWidget *panel = CanvasSpacingDropdown;
    CanvasClose5 = icon(panel, "CanvasClose5", QRect(380, 78, 12, 12), PictureName::x);
    CanvasClose5->handlers.MouseDown = [this](int x, int y) { return CanvasClose5_MouseDown(x, y); };
    ToolButtonSmallEdit = pictureButton(panel, "ToolButtonSmallEdit", QRect(337, 107, 58, 25),
                                        PictureName::SmallButtonEdit, QStringLiteral("Edit User Patchbay Spacing"));
    ToolButtonSmallEdit->handlers.MouseUp = [this](int x, int y) { ToolButtonSmallEdit_MouseUp(x, y); };
    SmallLabelRecall1 = smallCaption(ToolButtonSmallEdit, "SmallLabelRecall1", QStringLiteral("Edit"));
    UserBayCombo = popup(panel, "UserBayCombo", QRect(209, 107, 125, 25));
    UserBayCombo->handlers.Change = [this] { UserBayCombo_Change(); };
    SystemBayCombo = popup(panel, "SystemBayCombo", QRect(209, 78, 125, 25));
    SystemBayCombo->handlers.Change = [this] { SystemBayCombo_Change(); };
    CanvasFonts2 = icon(panel, "CanvasFonts2", QRect(182, 109, 19, 18), PictureName::user_add,
                        QStringLiteral("User Spacing"));
    CanvasSystemSpacing = icon(panel, "CanvasSystemSpacing", QRect(182, 81, 19, 18), PictureName::computer_edit,
                               QStringLiteral("System Spacing"));
    CanvasPrintalign1 = icon(panel, "CanvasPrintalign1", QRect(127, 88, 32, 32), PictureName::combo_boxes);

    // The built-in rows are added before showRow, so the held choice has a row to show. The user
    // rows and choice come next, since they may have been set while the panel was unbuilt.
    SystemBayCombo_Open();
    showSystemTypeChoice();
    showUserTypes();
}

void SpacingDropdownControls::hideSpacingDropdown()
{
    if (CanvasSpacingDropdown)
        CanvasSpacingDropdown->hide();
}

void SpacingDropdownControls::CanvasSpacingDropdown_Paint(Graphics &g)
{
    g.setForeColor(QColor(0, 0, 0));
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.DrawRect(0, 0, CanvasSpacingDropdown->width(), CanvasSpacingDropdown->height());
}

bool SpacingDropdownControls::CanvasClose5_MouseDown(int, int)
{
    ContainerControl1 *e = m_spacingEditor;
    CanvasSpacingDropdown->hide();
    // Besides hiding the panel, the close icon puts the toolbar's Label Spacing button back to its
    // combo backdrop and clears its clicked flag.
    e->ToolButtonLabel->setBackdrop(PictureName::ButtonCombo);
    e->ToolButtonLabelIsClicked = false;
    return false;
}

void SpacingDropdownControls::ToolButtonSmallEdit_MouseUp(int, int)
{
    ToolButtonSmallEdit->setBackdrop(PictureName::SmallButtonEditOver);
    // The dialog shows exactly what "user.bay" holds; the first type goes
    // into the spacing fields, and the strips keep their layout.
    EditorHost &host = m_spacingEditor->host();
    host.openUserBays();
    host.showUserBays();
}

void SpacingDropdownControls::SystemBayCombo_Open()
{
    // Row k of the pop-up is preset k, which is why chooseSystemType can index systemPatchbays()
    // with the pop-up's ListIndex.
    for (const QStringList &preset : PatchbayTypes::systemPatchbays())
        SystemBayCombo->AddRow(preset.value(PatchbayTypes::Name));
}

void SpacingDropdownControls::SystemBayCombo_Change() { chooseSystemType(SystemBayCombo->ListIndex()); }

void SpacingDropdownControls::UserBayCombo_Change() { chooseUserType(UserBayCombo->ListIndex()); }

void SpacingDropdownControls::listUserBays()
{
    relistUserBaysQuietly();
    // With no types there is nothing to choose, and nothing else changes.
    if (!m_userTypeNames.isEmpty())
        chooseUserType(0);
}

void SpacingDropdownControls::relistUserBaysQuietly()
{
    m_userTypeNames = m_spacingEditor->host().userBays().names();
    // The old row number may now point to another type, so the choice is dropped instead of kept;
    // nothing reaches the spacing fields here.
    m_userTypeRow = -1;
    showUserTypes();
}

void SpacingDropdownControls::chooseFirstSystemType() { chooseSystemType(0); }

void SpacingDropdownControls::clearSystemTypeChoice()
{
    m_systemTypeRow = -1;
    showSystemTypeChoice();
}

void SpacingDropdownControls::clearBayTypeChoices()
{
    clearSystemTypeChoice();
    m_userTypeRow = -1;
    showUserTypeChoice();
}

void SpacingDropdownControls::chooseSystemType(int row)
{
    m_systemTypeRow = row;
    showSystemTypeChoice();
    // The choice is stored and shown before this range check. For example, row 5 with three
    // presets sets m_systemTypeRow to 5 and returns, leaving the spacing fields and the user
    // choice as they were.
    if (row < 0 || row >= PatchbayTypes::systemPatchbays().size())
        return;
    fillSpacing(PatchbayTypes::systemPatchbays().at(row));
    m_userTypeRow = -1;
    showUserTypeChoice();
}

void SpacingDropdownControls::chooseUserType(int row)
{
    m_userTypeRow = row;
    showUserTypeChoice();
    if (row < 0)
        return;
    // The list can have lost rows since the pop-up was filled (a dialog
    // left with Cancel): a choice without a row changes nothing.
    if (const std::optional<QStringList> preset = m_spacingEditor->host().userBays().row(row)) {
        fillSpacing(*preset);
        clearSystemTypeChoice();
    }
}

void SpacingDropdownControls::fillSpacing(const QStringList &preset)
{
    // QStringList::value returns an empty string for an index past the end, so a preset with fewer
    // fields passes empty text rather than failing.
    m_spacingEditor->setSpacing({preset.value(PatchbayTypes::Height), preset.value(PatchbayTypes::Width),
                                 preset.value(PatchbayTypes::PointsPerBay), preset.value(PatchbayTypes::GroupSpacing)});
}

void SpacingDropdownControls::showSystemTypeChoice()
{
    if (SystemBayCombo)
        SystemBayCombo->showRow(m_systemTypeRow);
}

void SpacingDropdownControls::showUserTypes()
{
    if (!UserBayCombo)
        return;
    // The rows are replaced before the choice is shown, so the held row indexes the new list.
    UserBayCombo->replaceRows(m_userTypeNames);
    showUserTypeChoice();
}

void SpacingDropdownControls::showUserTypeChoice()
{
    if (UserBayCombo)
        UserBayCombo->showRow(m_userTypeRow);
}
