#include "MainEditingWindow.h"

#include "core/Version.h"

MainEditingWindow::MainEditingWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Ombix Version ") + QLatin1String(ProgramVersion));
    resize(1416, 768);
}
