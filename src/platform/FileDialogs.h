#pragma once

#include <QString>

#include <functional>

class QFileDialog;

// The one place where the program asks the user for a file to open or for a
// path to save to, so that tests can script the choice
// (tests/support/FileDialogScript).
class FileDialogs {
public:
    enum class Kind { Open, Save };

    // One dialog as it was asked for.
    struct Request {
        Kind kind = Kind::Open;
        QString filter;        // e.g. "Label File (*.lbl)"
        QString suggestedName; // save dialogs only
        QString folder;        // where the dialog opens
        bool operator==(const Request &) const = default;
    };

    // Sets up a dialog as asked for. Its entries' icons and types come from
    // their names: listing a folder opens none of its files.
    static void prepare(QFileDialog &dialog, const Request &request);

    // An existing file of the filter's types; empty when the user cancels.
    static QString openFile(const QString &filter);

    // A path to save to, starting from the suggested name; the filter's first
    // extension is added when the user types none. Empty when cancelled.
    static QString savePath(const QString &filter, const QString &suggestedName = {});

    // The folder the next dialog opens in: the folder of the last file that
    // was opened or saved after a dialog, the Documents folder before that.
    static QString startFolder();
    // Called once the open or the save of a file chosen in a dialog has
    // succeeded: the next dialog opens in its folder. A choice that is then
    // refused or fails is not remembered, so no dialog starts in a folder
    // where nothing could be opened or saved.
    static void rememberFolderOf(const QString &file);

    // The extension of the filter's first pattern: "lbl" for "Label File (*.lbl)".
    static QString defaultSuffix(const QString &filter);

    // Answers each dialog in place of the screen: gets the dialog as asked
    // for and returns the chosen path, empty for cancelled.
    using AnswerSource = std::function<QString(const Request &)>;

    // Installs an answer source; empty shows real dialogs again. Returns the
    // source it replaces, so that a scoped one can put it back.
    static AnswerSource setAnswerSource(AnswerSource source);

private:
    static QString present(const Request &request);
    static inline AnswerSource s_answerSource;
};
