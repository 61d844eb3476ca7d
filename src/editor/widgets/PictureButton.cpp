#include "editor/widgets/PictureButton.h"

#include "core/UnhandledException.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/FittedFont.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget *parent)
    : QWidget(parent)
{
    // Clicking a button takes the focus, so an edit field being typed into
    // ends its edit at the press, before a command runs on the release.
    setFocusPolicy(Qt::ClickFocus);
}

PictureButton::~PictureButton()
{
    // Nothing of the holder runs while the button goes.
    clearHandlers();
}

void PictureButton::setPictureSet(const QString &baseName)
{
    m_pictureSet = baseName;
    setBackdrop(baseName);
}

void PictureButton::setBackdrop(const QString &pictureName)
{
    if (pictureName == m_backdrop)
        return;
    m_backdrop = pictureName;
    update();
}

bool PictureButton::defaultMouseDown()
{
    setBackdrop(m_pictureSet + QStringLiteral("Down"));
    return true;
}

void PictureButton::defaultMouseEnter()
{
    setBackdrop(m_pictureSet + QStringLiteral("Over"));
}

void PictureButton::defaultMouseExit()
{
    setBackdrop(m_pictureSet);
}

void PictureButton::defaultMouseUp()
{
    // The picture first: a command that sets this button's picture itself
    // has the last word.
    setBackdrop(m_pictureSet + QStringLiteral("Over"));
    if (handlers.Command)
        handlers.Command();
}

QLabel *PictureButton::addCaption(const QString &objectName, const QString &text, const QPoint &offset,
                                  const QSize &size, int pixelSize, const QColor &color)
{
    auto *caption = new QLabel(text, this);
    caption->setObjectName(objectName);
    caption->setGeometry(QRect(offset, size));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setWordWrap(false);
    caption->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font = QApplication::font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    caption->setFont(FittedFont::shrunk(
        font, [&](const QFont &f) { return QFontMetrics(f).horizontalAdvance(text) > size.width(); }));
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, color);
    caption->setPalette(palette);
    return caption;
}

void PictureButton::paintEvent(QPaintEvent *)
{
    const QPixmap picture = Pictures::byName(m_backdrop);
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!isEnabled())
        return;
    guardEvent([this] { handlers.MouseEnter ? handlers.MouseEnter() : defaultMouseEnter(); });
}

void PictureButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!isEnabled())
        return;
    guardEvent([this] { handlers.MouseExit ? handlers.MouseExit() : defaultMouseExit(); });
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    m_pressTaken = false;
    if (event->button() == Qt::LeftButton && isEnabled()) {
        const QPoint at = event->position().toPoint();
        guardEvent([this, at] {
            m_pressTaken = handlers.MouseDown ? handlers.MouseDown(at.x(), at.y()) : defaultMouseDown();
        });
    }
    // A press that is not taken goes on to the control below.
    event->setAccepted(m_pressTaken);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressTaken)
        return;
    m_pressTaken = false;
    if (!isEnabled())
        return;
    const QPoint at = event->position().toPoint();
    guardEvent([this, at] { handlers.MouseUp ? handlers.MouseUp(at.x(), at.y()) : defaultMouseUp(); });
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click is a press like the first.
    mousePressEvent(event);
}
