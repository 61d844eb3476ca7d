#pragma once

#include "platform/SingleInstance.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class ContainerControl1;
class Listbox;

// "User Patchbays": the window whose list GridlistUserBays is, while the
// program runs, the only store of the user's patchbay types. It lives hidden
// from start-up on; the editor's user pop-up lists its rows, and "user.bay"
// is read into it and written from it.
class UserPatchbays : public QWidget, public SingleInstance<UserPatchbays> {
    Q_OBJECT
public:
    explicit UserPatchbays(QWidget *parent = nullptr);
    ~UserPatchbays() override;

    // Raised by one for every entry OpenUserBays adds to the editor's user
    // pop-up; never reset. The list is built with this many rows plus one.
    int UserPatchbayRows = 0;

    Listbox *GridlistUserBays = nullptr;

    // Replaces the list's rows with the types in "user.bay" and refills the
    // editor's user pop-up, choosing its first entry.
    void OpenUserBays();
    // Writes the list to "user.bay", renews "userbackup.bay", then reads the
    // file back with OpenUserBays.
    void SaveUserBays();
    // Appends the types of a ".bay" file the user chooses; writes nothing.
    void Import();

    // The five fields of a row; none past the list's last row.
    std::optional<QStringList> preset(int row) const;
    // Every row's five fields, in list order.
    QList<QStringList> presets() const;

    // The editor whose user pop-up the list fills. Connects the editor's
    // hooks to the shared instance, whichever instance that is when they run.
    static void connectEditor(ContainerControl1 &editor);

private:
    void appendRows(const QList<QStringList> &rows);
    static void showMissingFile();

    static inline QPointer<ContainerControl1> s_editor;
};
