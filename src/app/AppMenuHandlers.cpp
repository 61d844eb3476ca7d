// The application's menu commands: the menu bar in the main window, the
// binding of its items, and one thin handler per item.

#include "App.h"

#include "MainEditingWindow.h"
#include "MainMenuBar.h"
#include "MenuShortcutFilter.h"

#include "bays/UserPatchbays.h"
#include "core/UnhandledException.h"
#include "editor/form/ContainerControl1.h"
#include "print/PrintPreviewWindow.h"

#include <QAction>
#include <QShortcut>

void App::attachMenuBar(MainEditingWindow &window)
{
    MainMenuBar *bar = MainMenuBar::instance();
    window.setMenuBar(bar);
    bindMenuHandlers(*bar);

    // Escape is a menu command without a visible item. It is the window's
    // key, for every window of the program like the menu's own keys.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName(QStringLiteral("Escape"));
    escape->setContext(Qt::ApplicationShortcut);
    QObject::connect(escape, &QShortcut::activated, this, [this] { guardEvent([this] { Escape_Action(); }); });

    // The menu keys win over a text field's own use of them; the filter goes
    // with the window.
    QList<QKeySequence> keys = bar->shortcuts();
    keys << escape->key();
    installEventFilter(new MenuShortcutFilter(keys, &window));
}

void App::bindMenuHandlers(MainMenuBar &bar)
{
    const std::pair<QAction *, bool (App::*)()> bindings[] = {
        {bar.OpenMenu, &App::OpenMenu_Action},       {bar.SaveMenu, &App::SaveMenu_Action},
        {bar.SaveAsMenu, &App::SaveAsMenu_Action},   {bar.PrintMenu, &App::PrintMenu_Action},
        {bar.Copy, &App::Copy_Action},               {bar.Paste, &App::Paste_Action},
        {bar.NewMenu, &App::NewMenu_Action},         {bar.FileExit, &App::FileExit_Action},
        {bar.Draw, &App::Draw_Action},               {bar.Merge, &App::Merge_Action},
        {bar.Help, &App::Help_Action},               {bar.Redo, &App::Redo_Action},
        {bar.Undo, &App::Undo_Action},               {bar.Debug, &App::Debug_Action},
        {bar.Insert, &App::Insert_Action},           {bar.WhiteColor, &App::WhiteColor_Action},
        {bar.BlueColor, &App::BlueColor_Action},     {bar.GreenColor, &App::GreenColor_Action},
        {bar.OrangeColor, &App::OrangeColor_Action}, {bar.RedColor, &App::RedColor_Action},
        {bar.PurpleColor, &App::PurpleColor_Action}, {bar.YellowColor, &App::YellowColor_Action},
        {bar.Bold, &App::Bold_Action},
    };
    for (const auto &[item, handler] : bindings) {
        QObject::connect(item, &QAction::triggered, this,
                         [this, handler = handler] { guardEvent([&] { (this->*handler)(); }); });
    }
}

void App::forwardToEditor(EditorOperation operation)
{
    // Asking for the window builds it, with its editor, when there is none.
    (MainEditingWindow::instance()->ContainerControl11->*operation)();
}

bool App::colourItem(int colourCode)
{
    MainEditingWindow::instance()->ContainerControl11->ColorClick = colourCode;
    forwardToEditor(&ContainerControl1::ColorSelect);
    return false;
}

bool App::NewMenu_Action()
{
    forwardToEditor(&ContainerControl1::NewFile);
    return false;
}

bool App::OpenMenu_Action()
{
    forwardToEditor(&ContainerControl1::OpeningFiles);
    return false;
}

bool App::SaveMenu_Action()
{
    forwardToEditor(&ContainerControl1::SavingFiles);
    return false;
}

bool App::SaveAsMenu_Action()
{
    forwardToEditor(&ContainerControl1::SavingAsFiles);
    return false;
}

bool App::PrintMenu_Action()
{
    forwardToEditor(&ContainerControl1::PrintPreview);
    return false;
}

bool App::FileExit_Action()
{
    forwardToEditor(&ContainerControl1::ExitProgram);
    return false;
}

bool App::Copy_Action()
{
    forwardToEditor(&ContainerControl1::Copy);
    return false;
}

bool App::Paste_Action()
{
    forwardToEditor(&ContainerControl1::Paste);
    return false;
}

bool App::Merge_Action()
{
    forwardToEditor(&ContainerControl1::CenterMerge);
    return false;
}

bool App::Draw_Action()
{
    forwardToEditor(&ContainerControl1::Draw);
    return false;
}

bool App::Redo_Action()
{
    forwardToEditor(&ContainerControl1::RedoRecallFromTempfile);
    return false;
}

bool App::Undo_Action()
{
    forwardToEditor(&ContainerControl1::UndoRecallFromTempfile);
    return false;
}

bool App::Bold_Action()
{
    forwardToEditor(&ContainerControl1::Bold);
    return false;
}

bool App::Insert_Action()
{
    forwardToEditor(&ContainerControl1::Insert);
    return false;
}

bool App::WhiteColor_Action() { return colourItem(0); }
bool App::YellowColor_Action() { return colourItem(1); }
bool App::OrangeColor_Action() { return colourItem(2); }
bool App::GreenColor_Action() { return colourItem(3); }
bool App::BlueColor_Action() { return colourItem(4); }
bool App::PurpleColor_Action() { return colourItem(5); }
bool App::RedColor_Action() { return colourItem(6); }

bool App::Help_Action()
{
    forwardToEditor(&ContainerControl1::Help);
    return false;
}

bool App::Escape_Action()
{
    // Only windows that are open: none is created or shown here. The help
    // window is not a dialog and stays.
    // The print preview closes first (it goes with its closing).
    PrintPreviewWindow *preview = PrintPreviewWindow::existing();
    if (preview && preview->isVisible())
        preview->close();
    // The user types dialog is hidden, never closed: the types stay as
    // edited.
    MainEditingWindow *window = MainEditingWindow::existing();
    UserPatchbays *dialog = window ? window->editorHost().existingUserBaysDialog() : nullptr;
    if (dialog && dialog->isVisible())
        dialog->ButtonCancel_Action();
    return true;
}

bool App::Debug_Action()
{
    MainEditingWindow::instance()->ContainerControl11->showDebugPrompt();
    return false;
}
