#pragma once

#include "core/HandedOverFile.h"

#include <QApplication>
#include <QString>

// The application object: it carries what the whole program shares, the
// answer of the last message box and a label file handed over by the system.
class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    // The application object of the running program.
    static App *instance();

    // Code of the button pressed in the last message box that returns one:
    // 1 OK, 2 Cancel, 6 Yes, 7 No.
    int MessageBoxHandler = 0;

    // A label file handed over by the system and not yet opened or imported;
    // empty when there is none. The editor's open and label import take it
    // through HandedOverFile, the same slot.
    QString &FileItem = HandedOverFile::FileItem();
};
