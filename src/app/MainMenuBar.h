#pragma once

#include "platform/SingleInstance.h"

#include <QMenuBar>

class QAction;
class QMenu;

// The program's menu bar: File, Edit, Color and About. It sits inside the
// main window. Every item is bound to one of the application's handlers
// (App::bindMenuHandlers); the bar itself handles nothing.
//
// Shortcuts work application-wide, also with the help window in front and in
// text fields. Items are never disabled, hidden or changed once built.
//
// The hidden "Escape" item is not an action here: a hidden action's
// shortcut never fires, so the main window owns the Escape key instead
// (App::attachMenuBar).
class MainMenuBar : public QMenuBar, public SingleInstance<MainMenuBar> {
    Q_OBJECT
public:
    explicit MainMenuBar(QWidget *parent = nullptr);

    // Builds the four menus in their order on the bar.
    void Constructor();
    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Color
    void Untitled3(); // About

    QMenu *FileMenu = nullptr;
    QAction *NewMenu = nullptr;
    QAction *OpenMenu = nullptr;
    QAction *SaveMenu = nullptr;
    QAction *SaveAsMenu = nullptr;
    QAction *PrintMenu = nullptr;
    QAction *FileExit = nullptr;

    QMenu *EditMenu = nullptr;
    QAction *Copy = nullptr;
    QAction *Paste = nullptr;
    QAction *Merge = nullptr;
    QAction *Draw = nullptr;
    QAction *Redo = nullptr;
    QAction *Undo = nullptr;
    QAction *Bold = nullptr;
    QAction *UntitledSeparator0 = nullptr;
    QAction *Insert = nullptr;

    // Named after the editor's colour command, but only a menu.
    QMenu *ColorSelect = nullptr;
    QAction *WhiteColor = nullptr;
    QAction *YellowColor = nullptr;
    QAction *OrangeColor = nullptr;
    QAction *GreenColor = nullptr;
    QAction *BlueColor = nullptr;
    QAction *PurpleColor = nullptr;
    QAction *RedColor = nullptr;

    QMenu *AboutMenu = nullptr;
    QAction *Help = nullptr;
    QAction *Debug = nullptr;

    // Every command item's key, for the routing that lets them win over a
    // text field's own use of the same keys.
    QList<QKeySequence> shortcuts() const;

private:
    QMenu *addMenuNamed(const char *name, const QString &caption);
    // An item of the menu; an empty shortcut gives none.
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const char *shortcut);
};
