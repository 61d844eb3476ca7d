// Import Label's first half: choosing and reading the file. The file is read
// whole into a fresh grid, which becomes the import grid only after a good
// read; a refused, unreadable or damaged file changes nothing. The dialog
// (above the editor, through the host) makes the copy.

#include "editor/commands/ImportLabelCommand.h"

#include "core/HandedOverFile.h"
#include "editor/commands/OpenCommands.h"
#include "editor/form/ContainerControl1.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxService.h"
#include "project/LabelFileReader.h"
#include "project/LabelFileWriter.h"
#include "project/OmbixFileTypes.h"

namespace {

using Box = MessageBoxService;

} // namespace

void ImportLabelCommand::ImportLabel()
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();

    QString path = HandedOverFile::take();
    const bool chosenInDialog = path.isEmpty();
    if (chosenInDialog)
        path = FileDialogs::openFile(OmbixFileTypes::LabelFile().filter());
    if (path.isEmpty())
        return;
    e.filename = path;
    if (LabelFileWriter::isReservedFileName(path)) {
        Box::ask(OpenCommands::notALabelFile(), Box::Buttons::Ok, Box::Icon::Caution);
        return;
    }

    const LabelFileReader::Result result = LabelFileReader::readFile(path);
    if (result.status == LabelFileReader::Status::Unreadable) {
        Box::showPlain(OpenCommands::couldNotOpen());
        return;
    }
    // Damage is told before anything is asked, and leaves the project, the
    // import grid and the strips as they were.
    if (!result.ok()) {
        Box::ask(OpenCommands::corruptFile(), Box::Buttons::Ok, Box::Icon::Caution);
        return;
    }
    // The file is read: the next dialog opens in its folder.
    if (chosenInDialog)
        FileDialogs::rememberFolderOf(path);
    if (result.format == LabelFileReader::Format::Older)
        return openOlderFile(path, result);

    e.setImportGrid(result.grid);
    e.host().showImportLabel(e);
}

void ImportLabelCommand::openOlderFile(const QString &path, const LabelFileReader::Result &result)
{
    ContainerControl1 &e = m_editor;
    // The converted file replaces the open project: its changes are offered
    // for saving first, as Open offers them.
    e.BeforeClosing();
    if (e.CancelClicked)
        return;
    // A save at the question names its own file; the converted one is this.
    e.filename = path;
    OpenCommands(e).finishOlderFile(result);
}
