#pragma once

#include <QObject>

// While it lives, every window shown gives the file listings it holds (a
// file dialog's, a file name field's completion) the FileNameIconProvider,
// also windows Qt builds and shows by itself, such as the file dialog behind
// the print dialog's browse button. A listing gets it as its window shows,
// before the event loop hands it what it lists, so it reads no file's
// contents to choose an icon or a type.
class FileNameIconScope : public QObject {
public:
    FileNameIconScope();
    ~FileNameIconScope() override;
    FileNameIconScope(const FileNameIconScope &) = delete;
    FileNameIconScope &operator=(const FileNameIconScope &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
