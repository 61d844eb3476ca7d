#include "bays/UserPatchbays.h"

#include "core/DataFolder.h"
#include "core/LineEndings.h"
#include "core/UnhandledException.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/FormControls.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/PlainList.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxService.h"
#include "project/PatchbayTypes.h"
#include "project/UserBayList.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

namespace {

QPushButton *pushButton(QWidget *parent, const char *name, const QRect &rect, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    // The list keeps the keyboard: no button takes the focus or the Return key.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

UserPatchbays::UserPatchbays(UserBayList &types, QWidget *parent)
    : QWidget(parent)
    , m_types(types)
{
    Layout();
    CreateControls();
    bindHandlers();
    followTypes();
    // The list is built with the window, hidden as it is.
    GridlistUserBays->raiseOpen();
    Event_Open();
}

UserPatchbays::~UserPatchbays()
{
    // No change of the types reaches a dialog on its way out.
    m_types.disconnect(this);
    GridlistUserBays->clearHandlers();
}

void UserPatchbays::Layout()
{
    setObjectName(QStringLiteral("UserPatchbays"));
    setWindowTitle(QStringLiteral("User Patchbays"));
    // A movable modal dialog without a close box; its size is fixed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(FormWidth, FormHeight);
}

void UserPatchbays::CreateControls()
{
    using FormControls::icon;

    GridlistUserBays = new PlainList(this);
    GridlistUserBays->setObjectName(QStringLiteral("GridlistUserBays"));
    GridlistUserBays->setGeometry(0, 40, 537, 200);
    GridlistUserBays->setColumnCount(PatchbayTypes::FieldCount);
    GridlistUserBays->setColumnWidths(QStringLiteral("200,75,75,75"));
    GridlistUserBays->setHasHeading(true);
    for (int column = 0; column < PatchbayTypes::FieldCount; ++column)
        GridlistUserBays->setHeading(column, PatchbayTypes::headings().at(column));
    GridlistUserBays->setRowHeight(20);
    // The columns were laid out for text of Arial's widths: the desktop's
    // own font, often wider, cuts "Points/Bay" short.
    GridlistUserBays->setTextFont(QStringLiteral("Arial"));
    GridlistUserBays->setBold(true);
    GridlistUserBays->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GridlistUserBays->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridlistUserBays->setGridLinesHorizontal(BorderCode::Thin);
    GridlistUserBays->setGridLinesVertical(BorderCode::Dotted);
    GridlistUserBays->setSelectionType(0);
    GridlistUserBays->setBorder(false);
    GridlistUserBays->setColumnsResizable(false);
    GridlistUserBays->setEnableDrag(false);

    CanvasPrintalign1 = icon(this, "CanvasPrintalign1", QRect(81, 5, 32, 32), PictureName::combo_boxes);
    CanvasHeight = icon(this, "CanvasHeight", QRect(221, 7, 30, 30), PictureName::Height);
    CanvasWidth = icon(this, "CanvasWidth", QRect(297, 7, 30, 30), PictureName::Width);
    CanvasPoints = icon(this, "CanvasPoints", QRect(374, 7, 30, 30), PictureName::Points);
    CanvasGaps = icon(this, "CanvasGaps", QRect(464, 7, 30, 30), PictureName::Groups);
    for (Canvas *canvas : {CanvasPrintalign1, CanvasHeight, CanvasWidth, CanvasPoints, CanvasGaps})
        canvas->setAttribute(Qt::WA_TransparentForMouseEvents);

    BottonNew = pushButton(this, "BottonNew", QRect(7, 247, 80, 22), QStringLiteral("New "));
    ButtonDelete = pushButton(this, "ButtonDelete", QRect(92, 247, 80, 22), QStringLiteral("Delete"));
    ButtonCancel = pushButton(this, "ButtonCancel", QRect(342, 247, 80, 22), QStringLiteral("Cancel"));
    ButtonOK = pushButton(this, "ButtonOK", QRect(428, 247, 100, 22), QStringLiteral("Save and Exit"));
    ButtonImport = pushButton(this, "ButtonImport", QRect(7, 273, 80, 22), QStringLiteral("Import"));
    ButtonImport->setToolTip(
        QStringLiteral("Use this to import user.bay files from older versions of the program."));
}

void UserPatchbays::bindHandlers()
{
    PlainList::Handlers &h = GridlistUserBays->handlers;
    h.Open = [this] { GridlistUserBays_Open(); };
    h.CellBackgroundPaint = [this](Graphics &g, int row, int column) {
        return GridlistUserBays_CellBackgroundPaint(g, row, column);
    };
    h.CellTextPaint = [this](Graphics &g, int row, int column, int x, int y) {
        return GridlistUserBays_CellTextPaint(g, row, column, x, y);
    };
    h.DoubleClick = [this] { GridlistUserBays_DoubleClick(); };
    h.CellClick = [this](int row, int column, int x, int y) { return GridlistUserBays_CellClick(row, column, x, y); };
    h.CellAction = [this](int row, int column) { GridlistUserBays_CellAction(row, column); };
    h.KeyDown = [this](const QString &key) { return GridlistUserBays_KeyDown(key); };
    h.CellGotFocus = [this](int row, int column) { GridlistUserBays_CellGotFocus(row, column); };
    h.CellKeyDown = [this](int row, int column, const QString &key) {
        return GridlistUserBays_CellKeyDown(row, column, key);
    };
    h.CellTextChange = [this](int row, int column) { GridlistUserBays_CellTextChange(row, column); };

    const std::pair<QPushButton *, void (UserPatchbays::*)()> actions[] = {
        {ButtonOK, &UserPatchbays::ButtonOK_Action},         {ButtonCancel, &UserPatchbays::ButtonCancel_Action},
        {BottonNew, &UserPatchbays::BottonNew_Action},       {ButtonDelete, &UserPatchbays::ButtonDelete_Action},
        {ButtonImport, &UserPatchbays::ButtonImport_Action},
    };
    // Each action is copied into a variable of its own for the lambda: only
    // GCC and clang 16 on capture a structured binding.
    for (const auto &entry : actions) {
        const auto action = entry.second;
        connect(entry.first, &QPushButton::clicked, this,
                [this, action] { guardEvent([this, action] { (this->*action)(); }); });
    }
}

void UserPatchbays::Event_Open()
{
    // Centred on the main screen; the screen's own origin is not added.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QRect available = screens.constFirst()->availableGeometry();
    move(int((available.width() - width()) / 2.0), int((available.height() - height()) / 2.0));
}

void UserPatchbays::showModal()
{
    show();
    activateWindow();
}

void UserPatchbays::offerPreset(const QStringList &spacing)
{
    showModal();
    GridlistUserBays->CommitEdit();
    m_types.appendRow(QStringList{QString()} + spacing.mid(0, PatchbayTypes::FieldCount - 1));
    SetCurrentRow();
}

void UserPatchbays::keyPressEvent(QKeyEvent *event)
{
    // Escape is the key of the Cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        guardEvent([this] { ButtonCancel_Action(); });
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void UserPatchbays::closeEvent(QCloseEvent *event)
{
    // The dialog has no close box; a close from the window system is Cancel,
    // which keeps the window and its rows.
    if (event->spontaneous()) {
        guardEvent([this] { ButtonCancel_Action(); });
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// --- The types and "user.bay" -------------------------------------------------------------

void UserPatchbays::followTypes()
{
    const auto follow = [this](auto change) {
        return [this, change](auto... at) {
            guardEvent([&] {
                const QScopedValueRollback following(m_followingTypes, true);
                change(at...);
            });
        };
    };
    connect(&m_types, &UserBayList::rowsReset, this, follow([this] { showAllTypes(); }));
    connect(&m_types, &UserBayList::rowAppended, this,
            follow([this](int row) { GridlistUserBays->AddRow(m_types.rows().at(row)); }));
    connect(&m_types, &UserBayList::rowRemoved, this, follow([this](int row) { GridlistUserBays->RemoveRow(row); }));
    connect(&m_types, &UserBayList::cellChanged, this, follow([this](int row, int column) {
                GridlistUserBays->setCell(row, column, m_types.cell(row, column));
            }));
}

void UserPatchbays::showAllTypes()
{
    GridlistUserBays->DeleteAllRows();
    for (const QStringList &row : m_types.rows())
        GridlistUserBays->AddRow(row);
}

void UserPatchbays::OpenUserBays()
{
    // An edit still open ends as the list shows the rows read, and its text
    // goes with the rows it was typed in.
    if (!m_types.load()) {
        showMissingFile();
        return;
    }
    UserPatchbayRows += m_types.count();
}

bool UserPatchbays::SaveUserBays()
{
    // A failed save is told as a failed save of the project is; the types
    // stay as edited, unsaved.
    if (const FileResult saved = m_types.save(); !saved) {
        MessageBoxService::ask(QStringLiteral("The patchbay types could not be saved.") + LineEndings::EndOfLine() +
                                   saved.errorText(),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        return false;
    }
    OpenUserBays();
    return true;
}

void UserPatchbays::Import()
{
    const QString path = FileDialogs::openFile(QStringLiteral("Bay File (*.bay)"));
    if (path.isEmpty())
        return;
    if (!m_types.appendFile(path)) {
        showMissingFile();
        return;
    }
    // The types are read: the next dialog opens in their folder.
    FileDialogs::rememberFolderOf(path);
}

void UserPatchbays::showMissingFile()
{
    MessageBoxService::ask(QStringLiteral("Cannot locate user.bay.  Please locate this file and put it inside the "
                                          "Folder ") +
                               QDir::toNativeSeparators(DataFolder::path()) + QLatin1Char('.'),
                           MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
}
