#pragma once

#include <QProxyStyle>

// The platform's own style with the few pictures it would read from its
// image files drawn here instead: the menu bar's overflow arrows. Reading
// them would load every image-format plug-in at start-up, for a button that
// shows only when the window is too narrow for its menus.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    static QIcon overflowArrows(Qt::Orientation direction);
};
