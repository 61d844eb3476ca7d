#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// A button drawn as one picture of its set instead of a system button face.
// The set is named after its normal picture; base + "Over" is shown while
// the pointer is over the button, base + "Down" while it is pressed.
//
// The holder hears it through one handler set, as it hears the lists
// (platform/Listbox.h). Each of the four mouse events runs its handler when
// one is set, else the button's usual behaviour:
//   enter: the hover picture       exit: the normal picture
//   down:  the pressed picture, and the press is taken (True)
//   up:    the hover picture, then Command
// A press whose MouseDown answers False is not taken: no MouseUp follows.
// A taken press ends in MouseUp wherever the mouse is released, so the
// command runs even when the release happens off the button.
// A disabled button ignores the mouse altogether and keeps its picture; who
// disables it sets the picture that says so.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);
    ~PictureButton() override;

    // The base name of the picture set; setting it shows the normal picture.
    QString PictureSet() const { return m_pictureSet; }
    void setPictureSet(const QString &baseName);

    // The name of the picture constant shown ("" for none). A name that
    // loads no picture leaves the button blank.
    QString Backdrop() const { return m_backdrop; }
    void setBackdrop(const QString &pictureName);

    // The holder's handlers: (x, y) is the pointer in the button.
    struct Handlers {
        std::function<bool(int x, int y)> MouseDown;
        std::function<void()> MouseEnter;
        std::function<void()> MouseExit;
        std::function<void(int x, int y)> MouseUp;
        // What the usual MouseUp runs after showing the hover picture.
        std::function<void()> Command;
    };
    Handlers handlers;
    // Empties the handler set: a holder calls it first thing in its destructor.
    void clearHandlers() { handlers = Handlers(); }

    // The usual behaviour of each event, for handlers that add to it.
    bool defaultMouseDown();
    void defaultMouseEnter();
    void defaultMouseExit();
    void defaultMouseUp();

    // A caption on the button: a transparent label child at (offset), of
    // (size), in the system font at a size in pixels (0: its own size), in
    // (color); a text too wide for the label at that size is set smaller.
    // The mouse goes through it to the button.
    QLabel *addCaption(const QString &objectName, const QString &text, const QPoint &offset,
                       const QSize &size, int pixelSize, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_pictureSet;
    QString m_backdrop;
    bool m_pressTaken = false;
};
