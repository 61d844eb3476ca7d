/*
 * Builds the in-window menu bar's four menus. Every menu and item gets an object name, so it can
 * be found by name. Each item's shortcut, where it has one, works across the whole application.
 * shortcuts() collects those keys from all four menus, in menu order, so that the key routing can
 * let them win over text fields.
 */
#include "MainMenuBar.h"

#include <QAction>
#include <QMenu>

MainMenuBar::MainMenuBar(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MainMenuBar"));
    // Inside the window on every desktop, never a global menu elsewhere.
    setNativeMenuBar(false);
    Constructor();
}

void MainMenuBar::Constructor()
{
    // The order of these calls is the order of the menus on the bar: File, Edit, Color, About.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void MainMenuBar::Untitled0()
{
    FileMenu = addMenuNamed("FileMenu", QStringLiteral("&File"));
    NewMenu = addItem(FileMenu, "NewMenu", QStringLiteral("New Label Project"), "Ctrl+N");
    OpenMenu = addItem(FileMenu, "OpenMenu", QStringLiteral("Open"), "Ctrl+O");
    SaveMenu = addItem(FileMenu, "SaveMenu", QStringLiteral("Save"), "Ctrl+S");
    // The empty shortcut string gives Save As no key.
    SaveAsMenu = addItem(FileMenu, "SaveAsMenu", QStringLiteral("Save As"), "");
    PrintMenu = addItem(FileMenu, "PrintMenu", QStringLiteral("Print"), "Ctrl+P");
    FileExit = addItem(FileMenu, "FileExit", QStringLiteral("Exit"), "Ctrl+Q");
}

void MainMenuBar::Untitled1()
{
    EditMenu = addMenuNamed("EditMenu", QStringLiteral("&Edit"));
    Copy = addItem(EditMenu, "Copy", QStringLiteral("Copy"), "Ctrl+C");
    Paste = addItem(EditMenu, "Paste", QStringLiteral("Paste"), "Ctrl+V");
    Merge = addItem(EditMenu, "Merge", QStringLiteral("Merge"), "Ctrl+F");
    Draw = addItem(EditMenu, "Draw", QStringLiteral("Draw"), "Ctrl+D");
    Redo = addItem(EditMenu, "Redo", QStringLiteral("Redo"), "Ctrl+Y");
    Undo = addItem(EditMenu, "Undo", QStringLiteral("Undo"), "Ctrl+Z");
    Bold = addItem(EditMenu, "Bold", QStringLiteral("Bold"), "Ctrl+B");
    // The separator is also an action in EditMenu's list. It has no shortcut, so shortcuts()
    // passes over it.
    UntitledSeparator0 = EditMenu->addSeparator();
    UntitledSeparator0->setObjectName(QStringLiteral("UntitledSeparator0"));
    Insert = addItem(EditMenu, "Insert", QStringLiteral("Insert"), "Ctrl+I");
}

void MainMenuBar::Untitled2()
{
    ColorSelect = addMenuNamed("ColorSelect", QStringLiteral("Color"));
    WhiteColor = addItem(ColorSelect, "WhiteColor", QStringLiteral("White"), "Ctrl+1");
    YellowColor = addItem(ColorSelect, "YellowColor", QStringLiteral("Yellow"), "Ctrl+2");
    OrangeColor = addItem(ColorSelect, "OrangeColor", QStringLiteral("Orange"), "Ctrl+3");
    GreenColor = addItem(ColorSelect, "GreenColor", QStringLiteral("Green"), "Ctrl+4");
    BlueColor = addItem(ColorSelect, "BlueColor", QStringLiteral("Blue"), "Ctrl+5");
    PurpleColor = addItem(ColorSelect, "PurpleColor", QStringLiteral("Purple"), "Ctrl+6");
    RedColor = addItem(ColorSelect, "RedColor", QStringLiteral("Red"), "Ctrl+7");
}

void MainMenuBar::Untitled3()
{
    AboutMenu = addMenuNamed("AboutMenu", QStringLiteral("About"));
    Help = addItem(AboutMenu, "Help", QStringLiteral("Help"), "Alt+H");
    Debug = addItem(AboutMenu, "Debug", QStringLiteral("Debug"), "Alt+M");
}

QList<QKeySequence> MainMenuBar::shortcuts() const
{
    QList<QKeySequence> keys;
    // Every one of these pointers must already be set; the constructor's call to Constructor
    // guarantees that.
    for (const QMenu *menu : {FileMenu, EditMenu, ColorSelect, AboutMenu}) {
        for (const QAction *item : menu->actions()) {
            // Items without a key are left out. A key used twice would appear twice in the list.
            if (!item->shortcut().isEmpty())
                keys << item->shortcut();
        }
    }
    return keys;
}

QMenu *MainMenuBar::addMenuNamed(const char *name, const QString &caption)
{
    QMenu *menu = addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    // The title entry on the bar carries the menu's name too, so a lookup by name finds either
    // one.
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction *MainMenuBar::addItem(QMenu *menu, const char *name, const QString &caption, const char *shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (*shortcut) {
        // PortableText reads the key names in Qt's fixed English form, whatever language the user
        // runs.
        item->setShortcut(QKeySequence(QLatin1String(shortcut), QKeySequence::PortableText));
        // From any of the program's windows, not only the main one.
        item->setShortcutContext(Qt::ApplicationShortcut);
    }
    return item;
}
