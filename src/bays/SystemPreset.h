#pragma once

#include "platform/SingleInstance.h"

#include <QWidget>

class Listbox;

// "System Preset": a window never shown whose list GridlistSystemPreset holds
// the built-in label-text presets, one row each in table order (the name,
// then the texts), and a blank row after them, for inspection. The editor's
// preset pop-up and Insert read the same table.
class SystemPreset : public QWidget, public SingleInstance<SystemPreset> {
    Q_OBJECT
public:
    explicit SystemPreset(QWidget *parent = nullptr);
    ~SystemPreset() override;

    Listbox *GridlistSystemPreset = nullptr;

    // Adds the blank row and centres the first texts.
    void GridlistSystemPreset_Open();
};
