#pragma once

#include "platform/SingleInstance.h"

#include <QMainWindow>

class ContainerControl1;

// The program's main window; it hosts the label editor.
class MainEditingWindow : public QMainWindow, public SingleInstance<MainEditingWindow> {
    Q_OBJECT
public:
    explicit MainEditingWindow(QWidget *parent = nullptr);

    // The one editor, built with the window and never replaced.
    ContainerControl1 *ContainerControl11 = nullptr;

protected:
    // The close button asks about unsaved changes as Exit does; the window
    // stays open when the answer (or the save it asked for) cancels.
    void closeEvent(QCloseEvent *event) override;
};
