#pragma once

#include "HandOverRequest.h"

#include "core/HandedOverFile.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class ContainerControl1;
class MainEditingWindow;
class MainMenuBar;
class QTimer;

// The application object: it carries what the whole program shares, the
// answer of the last message box and a label file handed over by the system.
//
// A label file reaches the program as a program argument (the desktop's
// "Open With"), from a later start of the program while it runs, or as a
// QFileOpenEvent where the platform sends one. Each becomes one
// Event_OpenDocument, but only once the main window exists and its editor's
// opening tasks have run: before that the font pop-ups are still marking the
// document dirty, and the open would ask about unsaved changes. Nor does it
// open while a message box, dialog or menu awaits the user, or a drag holds
// the button down: it would run inside the command that is waiting for the
// answer, or under the drop. A file that cannot be read is not opened; the
// files of one round that cannot be read raise one message.
class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    // The application object of the running program.
    static App *instance();

    // Code of the button pressed in the last message box that returns one:
    // 1 OK, 2 Cancel, 6 Yes, 7 No.
    int MessageBoxHandler = 0;

    // A label file handed over by the system and not yet opened or imported;
    // empty when there is none. The editor's open and label import take it
    // through HandedOverFile, the same slot.
    QString &FileItem = HandedOverFile::FileItem();

    // The application's Open: shows the splash screen.
    virtual void Event_Open();
    // Opens one handed-over file through the editor's open; nothing for an
    // empty file.
    virtual void Event_OpenDocument(const QString &file);
    // The application's Close, as the program quits: nothing to do.
    virtual void Event_Close();
    // The crash report, for an exception nobody handled (start-up installs
    // it as the one reporter): writes "Error File" into the data folder,
    // hides the editor when the main window exists, tells the user and ends
    // the program with exit code 0. Without an exception it only ends the
    // program. Returns true: the exception is handled.
    virtual bool Event_UnhandledException(std::exception_ptr error);
    // Ends the program at once with the exit code, sending no close events:
    // nothing of a document a failed command left half-changed may be saved
    // by a question on the way out. Tests put something else in its place.
    std::function<void(int exitCode)> endProgram;
    // The start-up work of Event_Open.
    void AppOpen();

    // --- Menu commands (AppMenuHandlers.cpp) ---------------------------------------
    // Puts the menu bar into the main window, binds its items to the handlers
    // below and gives the window its Escape key. Once per window.
    void attachMenuBar(MainEditingWindow &window);
    // Binds every command item of the bar to its handler.
    void bindMenuHandlers(MainMenuBar &bar);

    // One handler per menu item. Each hands its command to the main window's
    // editor and answers whether it handled the item.
    virtual bool OpenMenu_Action();
    virtual bool SaveMenu_Action();
    virtual bool SaveAsMenu_Action();
    virtual bool PrintMenu_Action();
    virtual bool Copy_Action();
    virtual bool Paste_Action();
    virtual bool NewMenu_Action();
    virtual bool FileExit_Action();
    virtual bool Draw_Action();
    virtual bool Merge_Action();
    virtual bool Help_Action();
    virtual bool Redo_Action();
    virtual bool Undo_Action();
    // Puts away the open dialogs; creates and shows none.
    virtual bool Escape_Action();
    // Shows the editor's debug prompt.
    virtual bool Debug_Action();
    virtual bool Insert_Action();
    virtual bool WhiteColor_Action();
    virtual bool BlueColor_Action();
    virtual bool GreenColor_Action();
    virtual bool OrangeColor_Action();
    virtual bool RedColor_Action();
    virtual bool PurpleColor_Action();
    virtual bool YellowColor_Action();
    virtual bool Bold_Action();

    using EditorOperation = void (ContainerControl1::*)();
    // Runs one operation of the main window's editor (building the window
    // when there is none); every forwarding handler goes through here.
    virtual void forwardToEditor(EditorOperation operation);

    // The label files among program arguments (the program's own name first,
    // as in arguments()): options are skipped up to a "--", file URLs become
    // local paths and relative paths absolute ones.
    static QStringList documentArguments(const QStringList &arguments);

    // A file handed over by the desktop: it waits until documents can open,
    // and while a message box, dialog, menu or drag is open, then becomes one
    // Event_OpenDocument, in the order handed over.
    void handOver(const QString &file);
    // Start-up calls this once the main window and its editor's opening
    // tasks exist; the waiting files open from the event loop.
    void documentsCanOpen();
    // A later start of the program handed these files over (see
    // RunningProgram): the main window comes forward, out of the task bar
    // when minimised, and each file is handed over in turn. None only brings
    // the window forward; a window in the way keeps that call waiting, as it
    // keeps files, until it closes.
    void startedAgain(const QStringList &files);
    bool documentsOpenNow() const { return m_documentsCanOpen; }
    const QStringList &waitingDocuments() const { return m_waiting; }
    // A later start without files asked for the window while a window was
    // in the way, and that window is still open.
    bool windowCallWaiting() const { return m_windowCallWaiting; }

    // Files that may wait at once: a later start asking for more than there
    // is room for is told so, and takes nothing from the next. One start's
    // whole request fits.
    static constexpr qsizetype MaxWaitingDocuments = HandOverRequest::MaxFiles;
    qsizetype roomForWaitingDocuments() const { return qMax<qsizetype>(0, MaxWaitingDocuments - m_waiting.size()); }

protected:
    bool event(QEvent *event) override;

private:
    // The colour items: the colour code first, then the editor's colour
    // command.
    bool colourItem(int colourCode);

    void bringWindowForward();
    void scheduleWaitingDocuments();
    void openWaitingDocuments();
    // Opens the waiting files in turn; those that cannot be read are left
    // out. Returns whether any was.
    bool openReadableWaitingDocuments();
    // Whether a message box, dialog or menu is open, or a drag runs its own
    // loop: a waiting file must not open under it (the answer, or the drop,
    // belongs to the command under way).
    static bool windowInTheWay();

    QStringList m_waiting;
    // Looks again, while a window is in the way of the waiting files.
    QTimer *m_lookAgain = nullptr;
    bool m_windowCallWaiting = false;
    bool m_documentsCanOpen = false;
    bool m_scheduled = false;
    bool m_opening = false;
};
