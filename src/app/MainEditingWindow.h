#pragma once

#include "platform/SingleInstance.h"

#include <QMainWindow>

// The program's main window; it hosts the label editor.
class MainEditingWindow : public QMainWindow, public SingleInstance<MainEditingWindow> {
    Q_OBJECT
public:
    explicit MainEditingWindow(QWidget *parent = nullptr);
};
