#include "app/App.h"
#include "app/MainEditingWindow.h"

int main(int argc, char **argv)
{
    App app(argc, argv);
    MainEditingWindow::instance()->show();
    const int result = app.exec();
    delete MainEditingWindow::existing();
    return result;
}
