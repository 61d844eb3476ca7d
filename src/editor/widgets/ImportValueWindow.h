#pragma once

#include "editor/widgets/ValueWindow.h"

// The view of the import grid: the value grid's window over the rows of the
// file the last Import Label read, one instance of its own.
class ImportValueWindow : public ValueWindow, public SingleInstance<ImportValueWindow> {
    Q_OBJECT
public:
    using SingleInstance<ImportValueWindow>::instance;
    using SingleInstance<ImportValueWindow>::existing;

    explicit ImportValueWindow(QWidget *parent = nullptr) : ValueWindow(parent) { useClipboardWindowForm(); }
};
