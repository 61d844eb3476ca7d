#pragma once

#include "platform/SingleInstance.h"

#include <QTimer>
#include <QWidget>

class Canvas;
class ProgressWheel;

// The picture window the program shows while it starts. It is modal, takes
// no click, key or close request, and closes itself once, 4000 ms after it
// was built.
class SplashScreen : public QWidget, public SingleInstance<SplashScreen> {
    Q_OBJECT
public:
    static constexpr int FormWidth = 668;
    static constexpr int FormHeight = 348;
    static constexpr int ShowMilliseconds = 4000;

    explicit SplashScreen(QWidget *parent = nullptr);

    // Builds the splash (which starts its timer), centres it and shows it
    // modally, without waiting for it to close.
    static SplashScreen *showModal();

    // Where the splash stands on a main screen whose available area has this
    // size: centred, counted from the screen's own top-left corner.
    static QPoint placement(const QSize &available);

    void Layout();
    void CreateControls();
    // Centres the window on the main screen.
    void Event_Open();
    // Closes the splash; the timer's only action.
    void Timer1_Action(QTimer *timer);

    Canvas *Canvas1 = nullptr;
    ProgressWheel *ProgressWheel1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
