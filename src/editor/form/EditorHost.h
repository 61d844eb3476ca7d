#pragma once

#include "editor/form/PrintResult.h"

#include <QPageLayout>
#include <QStringList>

class ContainerControl1;
class QWidget;
class UserBayList;

// Everything the editor asks of the program around it. The windows it opens
// and the end of the program live above the editor's layer, so the editor
// reaches them here and nowhere else. The program hands one host to the
// editor as it builds it, for the editor's whole life; tests hand it a
// recording one.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // --- The program ---------------------------------------------------------------
    // Ends the program with exit code 0; the unsaved-changes question has
    // been asked already.
    virtual void quitApplication() = 0;
    // Opens the help window, or brings the open one to the front.
    virtual void showHelp() = 0;

    // --- The user's patchbay types and their dialog ------------------------------------
    // The types, for the whole run: the dialog shows and edits them, the
    // editor's user pop-up lists their names and reads their values.
    virtual UserBayList &userBays() = 0;
    // Reads "user.bay" into the types through the dialog (made when there is
    // none), or shows why it could not.
    virtual void openUserBays() = 0;
    // Shows the dialog, modal, in front.
    virtual void showUserBays() = 0;
    // Shows the dialog with one more type: an empty name, then the four
    // spacing values given (height, width, points, group spacing); the name
    // opens for typing.
    virtual void newUserBay(const QStringList &spacing) = 0;
    // Closes the dialog and drops the types it held; the next use makes a new
    // one, centred again.
    virtual void closeUserBays() = 0;

    // --- Printing -----------------------------------------------------------------------
    // Prints the editor's label sheet on one page: the print dialog over a
    // printer set up from the editor's page setup, then the sheet drawn and
    // sent at once. A cancelled dialog draws nothing.
    virtual PrintResult printLabelSheet(const ContainerControl1 &editor) = 0;

    // --- Print preview ------------------------------------------------------------------
    // Draws the editor's label sheet onto the print preview window's page,
    // over what it shows. With no window open, one is built for the editor
    // first and shows itself; building it draws the sheet already.
    virtual void drawPrintPreview(ContainerControl1 &editor) = 0;
    // Shows the print preview window, application-modal, building it (which
    // draws the sheet) when none is open, and returns at once with it. The
    // window is deleted when it closes.
    virtual QWidget *showPrintPreview(ContainerControl1 &editor) = 0;
    // Shows the page setup dialog over a printer with the platform's
    // defaults and returns the page as the printer then holds it, whether
    // the dialog was accepted or cancelled.
    virtual QPageLayout choosePageSetup() = 0;

    // --- Import Label -------------------------------------------------------------------
    // Shows a new Import Label dialog, application-modal, over the editor's
    // import grid and value grid, and returns at once; its Import button
    // runs the editor's ImportCopyLabel and recalls the shown patchbay.
    virtual void showImportLabel(ContainerControl1 &editor) = 0;

protected:
    EditorHost() = default;
    EditorHost(const EditorHost &) = delete;
    EditorHost &operator=(const EditorHost &) = delete;
};
