#pragma once

#include "editor/form/EditorHost.h"
#include "project/UserBayList.h"

#include <QPointer>

#include <functional>

class Import;
class UserPatchbays;

// The program as the editor sees it: the help window, the end of the
// program, the user types with their dialog, printing, the print preview
// and the Import Label dialog. The main window owns one
// and hands it to its editor. The dialog is made on first use over the
// types, hidden; New closes it and the next use makes a new one.
class AppEditorHost : public EditorHost {
public:
    AppEditorHost();
    ~AppEditorHost() override;

    void quitApplication() override;
    void showHelp() override;

    UserBayList &userBays() override { return m_userBays; }
    void openUserBays() override;
    void showUserBays() override;
    void newUserBay(const QStringList &spacing) override;
    void closeUserBays() override;

    PrintResult printLabelSheet(const ContainerControl1 &editor) override;
    void drawPrintPreview(ContainerControl1 &editor) override;
    QWidget *showPrintPreview(ContainerControl1 &editor) override;
    QPageLayout choosePageSetup() override;
    void showImportLabel(ContainerControl1 &editor) override;
    // The Import Label dialog while one is open; never makes it.
    Import *existingImportDialog() const;

    // The user types dialog; made, hidden, when there is none.
    UserPatchbays &userBaysDialog();
    // The dialog if there is one; never makes it.
    UserPatchbays *existingUserBaysDialog() const;

    // Tests put a stand-in here for the end of the program, which would
    // stop their own event loops.
    void replaceQuit(std::function<void()> quit) { m_quit = std::move(quit); }

private:
    UserBayList m_userBays;
    QPointer<UserPatchbays> m_userBaysDialog;
    QPointer<Import> m_importDialog;
    std::function<void()> m_quit;
};
