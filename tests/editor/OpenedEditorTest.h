#pragma once

#include "core/DataFolder.h"
#include "editor/form/ContainerControl1.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"
#include "support/RecordingEditorHost.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The base of tests that drive a freshly opened editor over a data folder of
// their own, with a folder for the files they save and open.
class OpenedEditorTest : public QObject {
protected:
    std::unique_ptr<ScopedDataFolder> m_data;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<RecordingEditorHost> m_host;
    std::unique_ptr<ContainerControl1> m_editor;
    int m_quits = 0; // how often the editor asked the program to quit

    // From init(): a new data folder, a new files folder and an opened editor.
    void openEditor()
    {
        m_data = std::make_unique<ScopedDataFolder>();
        QVERIFY(DataFolder::ensure().ok());
        m_files = std::make_unique<QTemporaryDir>();
        m_host = std::make_unique<RecordingEditorHost>();
        m_editor = std::make_unique<ContainerControl1>(*m_host);
        m_quits = 0;
        m_host->onQuit = [this] { ++m_quits; };
        m_editor->open();
    }

    // From cleanup().
    void closeEditor()
    {
        m_editor.reset();
        m_host.reset();
        m_files.reset();
        m_data.reset();
    }

    QString filePath(const QString &name) const { return QDir(m_files->path()).filePath(name); }

    // Save As to a file of the files folder, through the scripted dialog;
    // the bytes written.
    QByteArray saveProjectAs(const QString &name)
    {
        FileDialogScript dialogs;
        dialogs.queuePath(filePath(name));
        m_editor->SavingAsFiles();
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Opens a file of the files folder, through the scripted dialog.
    void openProject(const QString &name)
    {
        FileDialogScript dialogs;
        dialogs.queuePath(filePath(name));
        m_editor->OpeningFiles();
    }

    // The first value-grid row of a patchbay's block.
    int block(int bay) const { return PatchbayBlock::firstRow(bay); }

    // A change as the user makes it: typing into the client name field.
    void typeClientName(const QString &text)
    {
        m_editor->TextClientName->setFocus();
        m_editor->TextClientName->setText(text);
    }

    // The patchbay pop-up set to a patchbay, then Recall.
    void switchTo(int bay)
    {
        m_editor->PatchbayInventoryCombo->setListIndex(bay - 1);
        m_editor->RecallButton();
    }
};
