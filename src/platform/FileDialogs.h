#pragma once

#include <QString>

class FileDialogScript;

// The one place where the program asks the user for a file to open or for a
// path to save to, so that tests can script the choice.
class FileDialogs {
public:
    enum class Kind { Open, Save };

    // One dialog as it was asked for.
    struct Request {
        Kind kind = Kind::Open;
        QString filter;        // e.g. "Label File (*.lbl)"
        QString suggestedName; // save dialogs only
        bool operator==(const Request &) const = default;
    };

    // An existing file of the filter's types; empty when the user cancels.
    static QString openFile(const QString &filter);

    // A path to save to, starting from the suggested name; the filter's first
    // extension is added when the user types none. Empty when cancelled.
    static QString savePath(const QString &filter, const QString &suggestedName = {});

    // The extension of the filter's first pattern: "lbl" for "Label File (*.lbl)".
    static QString defaultSuffix(const QString &filter);

private:
    friend class FileDialogScript;
    static QString present(const Request &request);
    static inline FileDialogScript *s_script = nullptr;
};
