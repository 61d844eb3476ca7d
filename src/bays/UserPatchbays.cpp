#include "bays/UserPatchbays.h"

#include "core/DataFolder.h"
#include "editor/ContainerControl1.h"
#include "platform/FileDialogs.h"
#include "platform/Listbox.h"
#include "platform/MessageBoxService.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayTypes.h"
#include "project/UserBayFile.h"

#include <QDir>

UserPatchbays::UserPatchbays(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UserPatchbays"));
    setWindowTitle(QStringLiteral("User Patchbays"));
    resize(537, 300);

    GridlistUserBays = new Listbox(this);
    GridlistUserBays->setObjectName(QStringLiteral("GridlistUserBays"));
    GridlistUserBays->setGeometry(0, 40, 537, 200);
    GridlistUserBays->setColumnCount(PatchbayTypes::FieldCount);
    GridlistUserBays->setColumnWidths(QStringLiteral("200,75,75,75"));
    GridlistUserBays->setHasHeading(true);
    for (int column = 0; column < PatchbayTypes::FieldCount; ++column)
        GridlistUserBays->setHeading(column, PatchbayTypes::headings().at(column));
    GridlistUserBays->setRowHeight(20);
    for (int row = 0; row <= UserPatchbayRows; ++row)
        GridlistUserBays->AddRow(QStringList());
}

UserPatchbays::~UserPatchbays()
{
    GridlistUserBays->clearHandlers();
}

void UserPatchbays::connectEditor(ContainerControl1 &editor)
{
    s_editor = &editor;
    editor.userBayRow = [](int row) { return instance()->preset(row); };
    editor.openUserBays = [] { instance()->OpenUserBays(); };
}

void UserPatchbays::OpenUserBays()
{
    const std::optional<QList<QStringList>> rows =
        UserBayFile::read(DataFolder::filePath(QString::fromLatin1(UserBayFile::FileName)));
    if (!rows) {
        showMissingFile();
        return;
    }
    GridlistUserBays->DeleteAllRows();
    appendRows(*rows);

    ContainerControl1 *editor = s_editor;
    if (!editor)
        return;
    PopupMenu *combo = editor->UserBayCombo;
    combo->DeleteAllRows();
    for (int row = 0; row < GridlistUserBays->ListCount(); ++row) {
        combo->AddRow(GridlistUserBays->Cell(row, PatchbayTypes::Name));
        ++UserPatchbayRows;
    }
    // With no types there is nothing to choose, and nothing else changes.
    combo->setListIndex(0);
}

void UserPatchbays::SaveUserBays()
{
    if (const FileResult saved = UserBayFile::save(presets()); !saved) {
        showMissingFile();
        return;
    }
    OpenUserBays();
}

void UserPatchbays::Import()
{
    const QString path = FileDialogs::openFile(QStringLiteral("Bay File (*.bay)"));
    if (path.isEmpty())
        return;
    const std::optional<QList<QStringList>> rows = UserBayFile::read(path);
    if (!rows) {
        showMissingFile();
        return;
    }
    appendRows(*rows);
}

std::optional<QStringList> UserPatchbays::preset(int row) const
{
    if (row < 0 || row >= GridlistUserBays->ListCount())
        return std::nullopt;
    QStringList fields;
    for (int column = 0; column < PatchbayTypes::FieldCount; ++column)
        fields << GridlistUserBays->Cell(row, column);
    return fields;
}

QList<QStringList> UserPatchbays::presets() const
{
    QList<QStringList> rows;
    for (int row = 0; row < GridlistUserBays->ListCount(); ++row)
        rows << *preset(row);
    return rows;
}

void UserPatchbays::appendRows(const QList<QStringList> &rows)
{
    for (const QStringList &row : rows)
        GridlistUserBays->AddRow(row);
}

void UserPatchbays::showMissingFile()
{
    MessageBoxService::ask(QStringLiteral("Cannot locate user.bay.  Please locate this file and put it inside the "
                                          "Folder ") +
                               QDir::toNativeSeparators(DataFolder::path()) + QLatin1Char('.'),
                           MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
}
