#pragma once

#include <QString>

// The label file the desktop handed to the program, waiting for the editor's
// open (or a label import) to take it in place of an open dialog. The
// application object shows it as App::FileItem; the editor, which lies below
// the application, reaches the same slot here.
class HandedOverFile {
public:
    // The one slot: a native path, empty while no file waits.
    static QString &FileItem();

    // Returns the waiting file and empties the slot; empty when none waits.
    static QString take();
};
