/*
 * Builds the Import Label window over an editor: the constructor creates the Cancel button and a
 * canvas holding two patchbay pop-ups, their captions and the Import picture button, fills both
 * pop-ups, puts them on their first row and centres the window. From is filled from the editor's
 * import grid and To from its value grid. The Import button hands both list indices to the
 * editor's ImportCopyLabel, calls RecallPatchbay, then closes. The editor is held through a
 * QPointer, which becomes null if the editor is deleted, so each use checks it first.
 */
#include "clipboard/Import.h"

#include "core/UnhandledException.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/form/FormControls.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/Canvas.h"
#include "editor/widgets/PictureButton.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "project/PatchbayEntry.h"
#include "project/ValueGrid.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace FormControls;

namespace {

// The rectangle goes through editorToLocal before it becomes the label's geometry.
QLabel *caption(QWidget *parent, const char *name, const QRect &windowRect, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(systemFont(0, false));
    setColours(label, QColor(), QColor(0, 0, 0));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(editorToLocal(windowRect, parent));
    return label;
}

// Clearing first keeps a rebuild from adding rows twice; bays are added from 1 upward, so row 0 is
// patchbay 1.
void fillWithPatchbays(PopupMenu *popup, const ValueGrid &grid)
{
    popup->DeleteAllRows();
    for (int bay = 1; bay <= PatchbayBlock::BayCount; ++bay)
        popup->AddRow(patchbayEntry(grid, bay));
}

} // namespace

Import::Import(ContainerControl1 &editor, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_editor(&editor)
{
    setObjectName(QStringLiteral("Import"));
    setWindowTitle(QStringLiteral("Import Label"));
    setWindowModality(Qt::ApplicationModal);
    // Closing by any path deletes the window, so no caller may use its pointer after Cancel or
    // Import.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(FormWidth, FormHeight);
    setMinimumSize(64, 64);
    CreateControls();
    // The pop-ups must be filled before showRow(0), or row 0 would not exist yet.
    ImportRebuildDropdown();
    // Both stand on patchbay 1, so that Import always has two patchbays.
    PatchbayInventoryCopyFROM->showRow(0);
    PatchbayInventoryCopyTO->showRow(0);
    // Runs after resize(), because the centring uses the window's width and height.
    Event_Open();
}

// The handlers hold lambdas that capture this; clearing them keeps them from running once the
// window is being destroyed.
Import::~Import()
{
    ToolButtonSmallCopyLabel->clearHandlers();
    CanvasCopyLabel->clearHandlers();
}

void Import::CreateControls()
{
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(350, 102, 58, 22);
    CancelButton->setFont(systemFont(0, false));
    CancelButton->setAutoDefault(false);
    CancelButton->setDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, [this] { guardEvent([this] { CancelButton_Action(); }); });

    CanvasCopyLabel = new Canvas(this);
    CanvasCopyLabel->setObjectName(QStringLiteral("CanvasCopyLabel"));
    CanvasCopyLabel->setBackdrop(Pictures::transparentpixel());
    CanvasCopyLabel->setGeometry(20, 20, 411, 70);
    CanvasCopyLabel->setFocusPolicy(Qt::NoFocus);
    // The controls below are children of the canvas, so their rectangles are measured from the
    // canvas, not the window.
    QWidget *panel = CanvasCopyLabel;

    PatchbayInventoryCopyTO = popup(panel, "PatchbayInventoryCopyTO", QRect(202, 58, 145, 25));
    PatchbayInventoryCopyTO->setFocusPolicy(Qt::NoFocus);
    ToolButtonSmallCopyLabel = pictureButton(panel, "ToolButtonSmallCopyLabel", QRect(350, 43, 58, 25),
                                             PictureName::SmallButtonCopyLabel,
                                             QStringLiteral("Recall Listed Patchbay Label"));
    ToolButtonSmallCopyLabel->setFocusPolicy(Qt::NoFocus);
    ToolButtonSmallCopyLabel->handlers.Command = [this] { ToolButtonSmallCopyLabel_MouseUp(); };
    SmallLabelCopy = smallCaption(ToolButtonSmallCopyLabel, "SmallLabelCopy", QStringLiteral("Import"));
    SmallLabelCopy->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelFrom = caption(panel, "LabelFrom", QRect(20, 29, 179, 20), QStringLiteral("Import Patchbay Label From:"));
    PatchbayInventoryCopyFROM = popup(panel, "PatchbayInventoryCopyFROM", QRect(202, 29, 145, 25));
    PatchbayInventoryCopyFROM->setFocusPolicy(Qt::NoFocus);
    LabelTo = caption(panel, "LabelTo", QRect(20, 58, 179, 20), QStringLiteral("Import Patchbay Label To:"));
}

void Import::ImportRebuildDropdown()
{
    // With the editor gone, the pop-ups are left as they are.
    if (!m_editor)
        return;
    fillWithPatchbays(PatchbayInventoryCopyFROM, m_editor->importGrid());
    fillWithPatchbays(PatchbayInventoryCopyTO, m_editor->valueGrid());
}

void Import::Event_Open()
{
    // The screen's own origin is not added: the dialog is centred in a
    // rectangle at (0, 0) the size of the available area.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QRect available = screens.constFirst()->availableGeometry();
    // For example, a 1920×1080 area and the 451×144 form give x = (1920 − 451) / 2 = 734.5,
    // truncated to 734, and y = 468.
    move(int((available.width() - width()) / 2.0), int((available.height() - height()) / 2.0));
}

void Import::CancelButton_Action()
{
    close();
}

void Import::ToolButtonSmallCopyLabel_MouseUp()
{
    if (m_editor) {
        // The pop-ups' indices are passed as they are, with no check that a row is chosen.
        m_editor->ImportCopyLabel(PatchbayInventoryCopyFROM->ListIndex(), PatchbayInventoryCopyTO->ListIndex());
        m_editor->RecallPatchbay();
    }
    close();
}
