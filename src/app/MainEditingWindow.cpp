#include "MainEditingWindow.h"

MainEditingWindow::MainEditingWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Ombix Version 3.5"));
    resize(1416, 768);
}
