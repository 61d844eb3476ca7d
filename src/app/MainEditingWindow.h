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
};
