/*
 * Every box goes through present(), which lets an installed answer source answer it, returns the
 * Escape answer on the offscreen platform, and otherwise shows a real modal QMessageBox. ask() and
 * showPlain() then hand the code to the answer sink, while askUnrecorded() does not. prepare() and
 * the mapping functions below turn the service's button sets, icons and codes into QMessageBox
 * values and back. refuseEarlyKeys() gives each shown box a key filter, timed by the clock from
 * setEventClock() or, when none is set, by InputClock.
 */
#include "MessageBoxService.h"

#include "EarlyKeyFilter.h"
#include "InputClock.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// A function-local static, so record() and setAnswerSink() reach the same sink object.
std::function<void(int)> &answerSink()
{
    static std::function<void(int)> sink;
    return sink;
}

void record(int code)
{
    // With no sink installed the answer is dropped.
    if (answerSink())
        answerSink()(code);
}

QMessageBox::StandardButtons standardButtons(MessageBoxService::Buttons buttons)
{
    switch (buttons) {
    case MessageBoxService::Buttons::Ok:
        return QMessageBox::Ok;
    case MessageBoxService::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxService::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxService::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value that is none of the four enumerators; such a box gets a lone OK.
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MessageBoxService::Icon icon)
{
    switch (icon) {
    case MessageBoxService::Icon::None:
        return QMessageBox::NoIcon;
    case MessageBoxService::Icon::Caution:
        return QMessageBox::Warning;
    case MessageBoxService::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxService::Icon::Stop:
        return QMessageBox::Critical;
    case MessageBoxService::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int codeOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageBoxService::OkCode;
    case QMessageBox::Yes:
        return MessageBoxService::YesCode;
    case QMessageBox::No:
        return MessageBoxService::NoCode;
    // Any other standard button, including NoButton, counts as Cancel.
    default:
        return MessageBoxService::CancelCode;
    }
}

QMessageBox::StandardButton buttonOf(int code)
{
    switch (code) {
    case MessageBoxService::OkCode:
        return QMessageBox::Ok;
    case MessageBoxService::YesCode:
        return QMessageBox::Yes;
    case MessageBoxService::NoCode:
        return QMessageBox::No;
    // Any code other than OK, Yes and No, CancelCode among them, maps to Cancel.
    default:
        return QMessageBox::Cancel;
    }
}

int showModal(const MessageBoxService::Message &message)
{
    QMessageBox box(QApplication::activeWindow());
    MessageBoxService::prepare(box, message);
    MessageBoxService::refuseEarlyKeys(box);
    box.exec();
    // When exec() ended with no button clicked, the answer is the one Escape would have given.
    QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        return MessageBoxService::escapeCode(message.buttons);
    return codeOf(box.standardButton(clicked));
}

} // namespace

void MessageBoxService::prepare(QMessageBox &box, const Message &message)
{
    box.setIcon(standardIcon(message.icon));
    box.setWindowTitle(message.title);
    // Texts carry names from files (a font, a path): never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(message.text);
    box.setStandardButtons(standardButtons(message.buttons));
    // For YesNo, escapeCode gives NoCode (7), buttonOf(7) gives QMessageBox::No, and Escape then
    // clicks that No button.
    box.setEscapeButton(box.button(buttonOf(MessageBoxService::escapeCode(message.buttons))));
}

void MessageBoxService::showPlain(const QString &text)
{
    // Its one button is OK, and that answer is kept like any other: the
    // previous box's answer must not stand for this one.
    present({text, {}, Buttons::Ok, Icon::None, true});
    record(OkCode);
}

int MessageBoxService::ask(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    const int code = present({text, title, buttons, icon, false});
    record(code);
    return code;
}

int MessageBoxService::askUnrecorded(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    // The same path as ask(), without record().
    return present({text, title, buttons, icon, false});
}

void MessageBoxService::setAnswerSink(std::function<void(int)> sink)
{
    answerSink() = std::move(sink);
}

MessageBoxService::AnswerSource MessageBoxService::setAnswerSource(AnswerSource source)
{
    // The source being replaced is handed back, which lets a scoped source restore it.
    return std::exchange(s_answerSource, std::move(source));
}

void MessageBoxService::watchInput()
{
    // Once for each application object, however often it is called.
    qApp->removeEventFilter(&InputClock::instance());
    qApp->installEventFilter(&InputClock::instance());
}

MessageBoxService::EventClock MessageBoxService::setEventClock(EventClock clock)
{
    return std::exchange(s_eventClock, std::move(clock));
}

void MessageBoxService::refuseEarlyKeys(QMessageBox &box)
{
    // The filter gets its own copy of the installed clock, so a later setEventClock() does not
    // change the clock of a box already open.
    EventClock clock = s_eventClock;
    if (!clock)
        clock = [] { return InputClock::instance().now(); };
    new EarlyKeyFilter(box, std::move(clock));
}

int MessageBoxService::escapeCode(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return CancelCode;
    case Buttons::YesNo:
        return NoCode;
    case Buttons::Ok:
        // A box with OK alone has nothing else for Escape to stand for.
        break;
    }
    return OkCode;
}

int MessageBoxService::present(const Message &message)
{
    if (s_answerSource) {
        const int code = s_answerSource(message);
        // A plain box is answered OK whatever the source returns, so the source's code counts only
        // for boxes with buttons.
        return message.plain ? OkCode : code;
    }
    // Nobody can answer a modal box on a screen that is not there; a run
    // without a display takes the Escape answer instead of hanging.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("Message box not shown without a display: %s", qUtf8Printable(message.text));
        // As with a source, a plain box still answers OK here.
        return message.plain ? OkCode : escapeCode(message.buttons);
    }
    return showModal(message);
}
