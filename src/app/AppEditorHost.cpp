/*
 * Carries out the editor's requests to the rest of the program: quitting, help, the user types and
 * their dialog, printing, the print preview and the Import Label dialog. Both dialogs are held
 * through QPointer fields, so a field reads null once its dialog is deleted anywhere.
 * userBaysDialog makes the types dialog over m_userBays when there is none, and it lives until
 * closeUserBays. showImportLabel replaces the import dialog on every call. Quitting goes through a
 * replaceable function, which by default ends the main event loop with return code 0.
 */
#include "app/AppEditorHost.h"

#include "app/HelpWindow.h"
#include "bays/UserPatchbays.h"
#include "print/LabelSheetPrinter.h"
#include "print/PrintPreviewWindow.h"
#include "clipboard/Import.h"

#include <QCoreApplication>

AppEditorHost::AppEditorHost()
    : m_quit([] { QCoreApplication::exit(0); })
{
}

AppEditorHost::~AppEditorHost()
{
    // Deleting a null pointer does nothing, so either dialog may already be gone here.
    delete m_userBaysDialog;
    delete m_importDialog;
}

void AppEditorHost::quitApplication()
{
    m_quit();
}

void AppEditorHost::showHelp()
{
    HelpWindow::showHelp();
}

UserPatchbays &AppEditorHost::userBaysDialog()
{
    // Runs on first use, and again after closeUserBays or any other deletion has nulled the
    // QPointer.
    if (!m_userBaysDialog)
        m_userBaysDialog = new UserPatchbays(m_userBays);
    return *m_userBaysDialog;
}

UserPatchbays *AppEditorHost::existingUserBaysDialog() const
{
    return m_userBaysDialog;
}

void AppEditorHost::openUserBays()
{
    userBaysDialog().OpenUserBays();
}

void AppEditorHost::showUserBays()
{
    userBaysDialog().showModal();
}

void AppEditorHost::newUserBay(const QStringList &spacing)
{
    userBaysDialog().offerPreset(spacing);
}

void AppEditorHost::closeUserBays()
{
    // Gone at once, not later: the opening tasks that follow New build the
    // next one.
    delete m_userBaysDialog;
    // The types are emptied as well, so the dialog made next starts over an empty list.
    m_userBays.setRows({});
}

PrintResult AppEditorHost::printLabelSheet(const ContainerControl1 &editor)
{
    return LabelSheetPrinter::print(editor);
}

void AppEditorHost::drawPrintPreview(ContainerControl1 &editor)
{
    PrintPreviewWindow::drawFor(editor);
}

QWidget *AppEditorHost::showPrintPreview(ContainerControl1 &editor)
{
    return &PrintPreviewWindow::showFor(editor);
}

QPageLayout AppEditorHost::choosePageSetup()
{
    return LabelSheetPrinter::pageSetup();
}

void AppEditorHost::showImportLabel(ContainerControl1 &editor)
{
    // Every import gets a new dialog, whose lists show the file just read.
    delete m_importDialog;
    m_importDialog = new Import(editor);
    m_importDialog->show();
    m_importDialog->activateWindow();
}

Import *AppEditorHost::existingImportDialog() const
{
    return m_importDialog;
}
