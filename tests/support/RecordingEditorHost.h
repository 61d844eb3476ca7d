#pragma once

#include "editor/form/EditorHost.h"
#include "project/UserBayList.h"

#include <QStringList>

#include <functional>

// An editor's host for tests: it writes down every call, in order, and does
// nothing else unless the test plugs in what a call should do. It keeps a
// user types list of its own.
class RecordingEditorHost : public EditorHost {
public:
    // Each call by its name: "quitApplication", "showHelp", "openUserBays",
    // "showUserBays", "newUserBay", "closeUserBays", "printLabelSheet",
    // "showImportLabel", "drawPrintPreview", "showPrintPreview",
    // "choosePageSetup".
    QStringList calls;
    // The spacing values of each newUserBay.
    QList<QStringList> offered;

    std::function<void()> onQuit;
    std::function<void()> onHelp;
    std::function<void()> onOpenUserBays;
    std::function<void()> onShowUserBays;
    std::function<void(const QStringList &spacing)> onNewUserBay;
    std::function<void()> onCloseUserBays;
    // What a print comes to; without one every print is cancelled.
    std::function<PrintResult(const ContainerControl1 &editor)> onPrintLabelSheet;
    std::function<void(ContainerControl1 &editor)> onShowImportLabel;
    std::function<void(ContainerControl1 &editor)> onDrawPrintPreview;
    // The window shown; without one there is none.
    std::function<QWidget *(ContainerControl1 &editor)> onShowPrintPreview;
    // The page the dialog leaves; without one a default layout.
    std::function<QPageLayout()> onChoosePageSetup;

    // How often a call was made.
    int count(const QString &call) const { return int(calls.count(call)); }

    void quitApplication() override { record(QStringLiteral("quitApplication"), onQuit); }
    void showHelp() override { record(QStringLiteral("showHelp"), onHelp); }
    UserBayList &userBays() override { return m_userBays; }
    void openUserBays() override { record(QStringLiteral("openUserBays"), onOpenUserBays); }
    void showUserBays() override { record(QStringLiteral("showUserBays"), onShowUserBays); }
    void newUserBay(const QStringList &spacing) override
    {
        calls << QStringLiteral("newUserBay");
        offered << spacing;
        if (onNewUserBay)
            onNewUserBay(spacing);
    }
    void closeUserBays() override { record(QStringLiteral("closeUserBays"), onCloseUserBays); }
    PrintResult printLabelSheet(const ContainerControl1 &editor) override
    {
        calls << QStringLiteral("printLabelSheet");
        return onPrintLabelSheet ? onPrintLabelSheet(editor) : PrintResult{};
    }

    void showImportLabel(ContainerControl1 &editor) override
    {
        calls << QStringLiteral("showImportLabel");
        if (onShowImportLabel)
            onShowImportLabel(editor);
    }

    void drawPrintPreview(ContainerControl1 &editor) override
    {
        calls << QStringLiteral("drawPrintPreview");
        if (onDrawPrintPreview)
            onDrawPrintPreview(editor);
    }
    QWidget *showPrintPreview(ContainerControl1 &editor) override
    {
        calls << QStringLiteral("showPrintPreview");
        return onShowPrintPreview ? onShowPrintPreview(editor) : nullptr;
    }
    QPageLayout choosePageSetup() override
    {
        calls << QStringLiteral("choosePageSetup");
        return onChoosePageSetup ? onChoosePageSetup() : QPageLayout();
    }

private:
    void record(const QString &call, const std::function<void()> &plugged)
    {
        calls << call;
        if (plugged)
            plugged();
    }

    UserBayList m_userBays;
};
