// The editor's open commands: Open, open from the recent-files list, the
// older-format conversion, the merge-span upgrade and the common ending of
// every open.
//
// A file is read whole into a fresh grid first; the open project is replaced
// only once that read has succeeded. Until then a stop (Cancel, a cancelled
// dialog, a refused name, an unreadable or damaged file) leaves the project
// as it was.

#include "editor/commands/OpenCommands.h"

#include "editor/form/ContainerControl1.h"
#include "editor/commands/DocumentCommands.h"

#include "core/HandedOverFile.h"
#include "core/LineEndings.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxService.h"
#include "project/LabelFileWriter.h"
#include "project/OmbixFileTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace {

using Box = MessageBoxService;

QString olderFormatWarning()
{
    return QStringLiteral("This is an older file format. You MUST Save this to a new file.  You CANNOT open up "
                          "veriosn 3 files in any older versions of this software") +
           LineEndings::EndOfLine() + QStringLiteral("You may lose some formatting during the conversion process.");
}

QString upgradeQuestion()
{
    const QString &eol = LineEndings::EndOfLine();
    return QStringLiteral("The file you are opening needs to be updated to Version 3.5.") + eol +
           QStringLiteral("Once you do this you will not be able to open the file properly in previous versions.") +
           eol + QStringLiteral("Click OK to automatically update this file  ");
}

const QString RecentNotFound = QStringLiteral("The file you selected cannot be found.  It may have moved.");
const QString ConvertedNotice =
    QStringLiteral("The file has been converted to Version 3.  Please save this as a new file.");

void caution(const QString &text)
{
    Box::ask(text, Box::Buttons::Ok, Box::Icon::Caution);
}

} // namespace

QString OpenCommands::notALabelFile()
{
    return QStringLiteral("This is not an Ombix Label File.") + LineEndings::EndOfLine() +
           QStringLiteral(" Please try opening another file.");
}

QString OpenCommands::corruptFile()
{
    const QString &eol = LineEndings::EndOfLine();
    return QStringLiteral("The file you are trying to open is either corrupt or not a valid label file.") + eol +
           QStringLiteral("This can happen if you try to open version 1 files.  ") + eol + eol +
           QStringLiteral("Please try openiong a valid label file.") + eol +
           QStringLiteral("We apologize for the inconvenience.");
}

QString OpenCommands::couldNotOpen() { return QStringLiteral("The file could not be opened."); }

void OpenCommands::OpeningFiles()
{
    openProject(false);
}

void OpenCommands::OpeningFilesFromRecentList()
{
    openProject(true);
}

void OpenCommands::openProject(bool fromRecentList)
{
    ContainerControl1 &e = m_editor;
    e.BeforeClosing();
    if (e.CancelClicked) {
        // A handed-over file is dropped with the open, so that the next Open
        // or Import Label asks for its file again.
        if (!fromRecentList)
            HandedOverFile::take();
        return;
    }
    // "No" cleared the dirty flag to let the open go on; an open that stops
    // before it replaces the project gives the flag back, so that Exit still
    // asks.
    const bool answeredNo = e.closingAnswer == Box::NoCode;
    auto stop = [&] {
        if (answeredNo) {
            e.document().markDirty();
        }
    };

    QString path;
    bool chosenInDialog = false;
    if (fromRecentList) {
        path = QDir::fromNativeSeparators(e.RecentFileClicked);
    } else {
        path = HandedOverFile::take();
        if (path.isEmpty()) {
            path = FileDialogs::openFile(OmbixFileTypes::LabelFile().filter());
            chosenInDialog = true;
        }
    }
    if (path.isEmpty())
        return stop();
    if (!fromRecentList && LabelFileWriter::isReservedFileName(path)) {
        caution(notALabelFile());
        return stop();
    }

    const LabelFileReader::Result result = LabelFileReader::readFile(path);
    if (result.status == LabelFileReader::Status::Unreadable) {
        if (fromRecentList)
            caution(RecentNotFound);
        else
            Box::showPlain(couldNotOpen());
        return stop();
    }
    if (!result.ok()) {
        // An answered "No" gave the project up for a file that cannot be
        // shown: the project stays, unsaved changes and all.
        if (result.format == LabelFileReader::Format::Older)
            caution(olderFormatWarning());
        caution(corruptFile());
        return stop();
    }
    // The file is read: the next dialog opens in its folder.
    if (chosenInDialog)
        FileDialogs::rememberFolderOf(path);
    e.filename = path;
    e.LabelSpacingTemporary();

    if (result.format == LabelFileReader::Format::Older)
        return finishOlderFile(result);
    e.document().replaceGrid(result.grid);
    if (!LabelFileReader::isCurrentVersion(e.document().grid()))
        e.V35Check();
    e.OpeningFilesAfter();
}

void OpenCommands::OpenAndConvertFiles()
{
    ContainerControl1 &e = m_editor;
    finishOlderFile(LabelFileReader::readFile(e.filename));
}

void OpenCommands::finishOlderFile(const LabelFileReader::Result &result)
{
    ContainerControl1 &e = m_editor;
    // The warning comes first, whatever the file turns out to hold.
    caution(olderFormatWarning());
    if (result.status == LabelFileReader::Status::Unreadable)
        return;
    if (!result.ok())
        return caution(corruptFile());
    e.document().replaceGrid(result.grid);
    e.ConvertedFile = 1;
    // Upgraded before the recall and the forced Save As, so that both show
    // and write the spans the current format expects.
    e.V35Check();
    e.OpeningFilesAfter();
}

void OpenCommands::V35Check()
{
    ContainerControl1 &e = m_editor;
    if (Box::ask(upgradeQuestion(), Box::Buttons::OkCancel, Box::Icon::Caution) == Box::CancelCode)
        return;
    ValueGrid grid = e.document().grid();
    LabelFileReader::upgradeMergeSpans(grid);
    e.document().replaceGrid(grid);
}

void OpenCommands::OpeningFilesAfter()
{
    ContainerControl1 &e = m_editor;
    e.RecentFolderPath = QDir::toNativeSeparators(QFileInfo(e.filename).absoluteFilePath());
    const double width = QFontMetricsF(QGuiApplication::font()).horizontalAdvance(e.RecentFolderPath);
    if (e.RecentFileWidth < width)
        e.RecentFileWidth = width + 40;

    e.RecallPatchbay1();
    e.startOnFirstCell();
    e.RecallPatchbay();

    bool saved = true;
    if (e.ConvertedFile == 1) {
        caution(ConvertedNotice);
        e.TheFile.clear();
        saved = DocumentCommands(e).saveProject();
        if (!saved)
            e.filename.clear();
        e.ConvertedFile = 0;
    }

    e.TheFile = e.filename;
    if (!e.TheFile.isEmpty())
        e.window()->setWindowTitle(QFileInfo(e.TheFile).fileName());
    if (saved) {
        e.document().markClean();
    } else {
        // The converted project is on no disk yet: it stays marked unsaved,
        // so that Exit asks before it is dropped.
        e.document().markDirty();
    }
    e.ResetUndoRedo();
    e.OpenRecent();
    e.repaintLabelArea();
}
