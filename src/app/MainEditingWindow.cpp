#include "MainEditingWindow.h"

#include "editor/ContainerControl1.h"

MainEditingWindow::MainEditingWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Ombix Version 3.5"));
    resize(1416, 768);

    // The editor is larger than the window: it sits at the top-left corner
    // and the window shows what fits. A plain holder keeps it at its own size.
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("MainEditingWindowContent"));
    setCentralWidget(holder);
    ContainerControl11 = new ContainerControl1(holder);
    ContainerControl11->move(0, 0);
    // The editor's start-up runs once it sits in this window, so that what
    // its handlers do reaches this window and this editor.
    ContainerControl11->open();
}
