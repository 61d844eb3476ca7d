#pragma once

#include "platform/SingleInstance.h"

#include <QWidget>

class Listbox;

// "System Patchbays": a window never shown whose list GridlistSystemBays
// holds the four built-in patchbay types, in their fixed order, for
// inspection. The editor's built-in pop-up reads the same types.
class SystemPatchbays : public QWidget, public SingleInstance<SystemPatchbays> {
    Q_OBJECT
public:
    explicit SystemPatchbays(QWidget *parent = nullptr);
    ~SystemPatchbays() override;

    Listbox *GridlistSystemBays = nullptr;
};
