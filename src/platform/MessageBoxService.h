#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QMessageBox;

// Every modal message box of the program goes through here, so that the
// answer lands where the program reads it and tests can script the answers
// (tests/support/MessageBoxScript).
class MessageBoxService {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Caution, Information, Stop, Question };

    // Codes of the buttons, as the program compares them.
    static constexpr int OkCode = 1;
    static constexpr int CancelCode = 2;
    static constexpr int YesCode = 6;
    static constexpr int NoCode = 7;

    // One box as it was asked for.
    struct Message {
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        bool plain = false; // shown by showPlain(): it is answered OK
        bool operator==(const Message &) const = default;
    };

    // The plain kind: the text alone with an OK button; returns nothing and
    // hands OK to the answer sink once the box has closed.
    static void showPlain(const QString &text);

    // The kind with a button set: returns the code of the button pressed and
    // hands it to the answer sink as soon as the box has closed.
    static int ask(const QString &text, Buttons buttons, Icon icon = Icon::None, const QString &title = {});

    // As ask(), for the one question whose caller keeps the answer itself:
    // the answer sink does not hear of it.
    static int askUnrecorded(const QString &text, Buttons buttons, Icon icon = Icon::None,
                             const QString &title = {});

    // Receives every recorded answer; the application object installs one
    // that stores it in its MessageBoxHandler. Empty removes it.
    static void setAnswerSink(std::function<void(int)> sink);

    // The code of the button that Escape stands for: Cancel, else No, else OK.
    static int escapeCode(Buttons buttons);

    // Answers each box in place of the screen: gets the box as asked for and
    // returns the code of the button it chooses (any code for a plain box).
    using AnswerSource = std::function<int(const Message &)>;

    // Sets up a box to show a message on the screen: its text is plain text,
    // whatever it holds.
    static void prepare(QMessageBox &box, const Message &message);

    // Installs an answer source; empty shows real boxes again. Returns the
    // source it replaces, so that a scoped one can put it back.
    static AnswerSource setAnswerSource(AnswerSource source);

    // Keys typed ahead. A key pressed before a box appeared (typing goes on
    // while a command brings the box up) never answers it: its event is
    // dropped when it reaches the box. What is "before" comes from the
    // timestamps of the input events (QInputEvent::timestamp()), compared
    // in their own clock: the event clock says what time it is now in it.
    // A key with no timestamp, an unknown clock or a timestamp much older
    // than the box (a clock that wrapped) lets the key through.

    // The time now as input events' timestamps count it; none while it is
    // not known.
    using EventClock = std::function<std::optional<quint64>()>;

    // Starts reading that time off the input events the program receives
    // (the application calls it once, before its first window). No clock is
    // assumed for the timestamps: an event's timestamp plus the time since
    // it arrived is never later than the time now in theirs.
    static void watchInput();

    // Installs an event clock in place of the one watchInput() keeps; empty
    // puts that one back. Returns the clock it replaces.
    static EventClock setEventClock(EventClock clock);

    // Guards a box against keys pressed before it was first painted, for
    // as long as it lives. Every box the service shows has it.
    static void refuseEarlyKeys(QMessageBox &box);

private:
    static int present(const Message &message);
    static inline AnswerSource s_answerSource;
    static inline EventClock s_eventClock;
};
