/*
 * Tests how key events become one-character key codes and how the keyboard's modifier state is
 * read. keyText maps a QKeyEvent to a control code for a special key or to the typed letter, is
 * compares a key with one code, and isTypedCharacter tells printable input from codes.
 * KeyboardState is read through a source that ScopedKeyboardSource replaces for its scope, with
 * either a function or fixed modifiers. Sources nest, the system's source returns after the last,
 * and StateProbe checks that during event handling the state follows the event being delivered.
 */
#include "platform/KeyCode.h"
#include "platform/KeyboardState.h"
#include "support/ScopedKeyboardSource.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

// Reads the keyboard state while it handles a click or a key press.
class StateProbe : public QWidget {
public:
    // Each field keeps the state read at the last matching event, so a later event overwrites it.
    bool shiftAtClick = false;
    bool commandAtKey = false;
    bool optionAtKey = false;

protected:
    // The state is read during handling, while the click is the event being delivered.
    void mousePressEvent(QMouseEvent *) override { shiftAtClick = KeyboardState::shiftKey(); }
    void keyPressEvent(QKeyEvent *) override
    {
        commandAtKey = KeyboardState::commandKey();
        optionAtKey = KeyboardState::optionKey();
    }
};

class TestKeyCode : public QObject {
    Q_OBJECT
private slots:
    void keyText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // A default-constructed KeyboardModifiers holds no modifier.
        const Qt::KeyboardModifiers none;
        QTest::newRow("return") << int(Qt::Key_Return) << none << "\r" << "\x0d";
        // Both keys type CR; keypad Enter is told apart by the keypad modifier and gives code 3
        // instead of Return's 13.
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r"
                                      << "\x03";
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << "\t" << "\x09";
        // Shift Tab arrives as Backtab with no text and still gives the Tab code.
        QTest::newRow("shift tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                                   << "\x09";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\x08" << "\x08";
        QTest::newRow("delete") << int(Qt::Key_Delete) << none << "\x7f" << "\x7f";
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << "\x1b";
        // Arrow, Home and End keys type nothing, and each one gets its own control code.
        QTest::newRow("left") << int(Qt::Key_Left) << none << "" << "\x1c";
        QTest::newRow("right") << int(Qt::Key_Right) << none << "" << "\x1d";
        QTest::newRow("up") << int(Qt::Key_Up) << none << "" << "\x1e";
        QTest::newRow("down") << int(Qt::Key_Down) << none << "" << "\x1f";
        QTest::newRow("home") << int(Qt::Key_Home) << none << "" << "\x01";
        QTest::newRow("end") << int(Qt::Key_End) << none << "" << "\x04";
        QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << "a";
        QTest::newRow("shifted letter") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "A" << "A";
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << "," << ",";
        QTest::newRow("space") << int(Qt::Key_Space) << none << " " << " ";
        QTest::newRow("accented") << int(Qt::Key_Eacute) << none << "é" << "é";
        // With the command key, here Control, the key's letter is given even when the typed text
        // is a control character or empty.
        QTest::newRow("command letter as control char")
            << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x03" << "c";
        QTest::newRow("command letter without text")
            << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << "v";
        QTest::newRow("option letter") << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::AltModifier) << "b" << "b";
        // A modifier on its own and an unmapped function key give no key text.
        QTest::newRow("modifier alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                                        << "";
        QTest::newRow("function key") << int(Qt::Key_F5) << none << "" << "";
    }
    void keyText()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, typed);
        QCOMPARE(KeyCode::keyText(event), expected);
    }

    // A key is a code when it is that one character, never when it only
    // begins with it.
    void isComparesTheWholeKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("is");
        QTest::newRow("return") << "\x0d" << int(KeyCode::Return) << true;
        // Keypad Enter's code is not Return.
        QTest::newRow("keypad enter is not return") << "\x03" << int(KeyCode::Return) << false;
        QTest::newRow("up") << "\x1e" << int(KeyCode::Up) << true;
        QTest::newRow("down is not up") << "\x1f" << int(KeyCode::Up) << false;
        QTest::newRow("delete") << "\x7f" << int(KeyCode::Delete) << true;
        QTest::newRow("space") << " " << int(KeyCode::Space) << true;
        QTest::newRow("comma") << "," << int(u',') << true;
        QTest::newRow("letter") << "a" << int(u'a') << true;
        QTest::newRow("other case") << "A" << int(u'a') << false;
        // Text that only begins with the code is not that key.
        QTest::newRow("longer text") << ",a" << int(u',') << false;
        // An empty key matches no code.
        QTest::newRow("no key") << "" << int(KeyCode::Escape) << false;
    }
    void isComparesTheWholeKey()
    {
        QFETCH(QString, key);
        QFETCH(int, code);
        QFETCH(bool, is);
        QCOMPARE(KeyCode::is(key, char16_t(code)), is);
    }

    // What a key types into a label: one printable character of any script,
    // never a control key's code or a line end.
    void isTypedCharacter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("typed");
        QTest::newRow("punctuation") << "+" << true;
        QTest::newRow("space") << " " << true;
        QTest::newRow("accented") << "é" << true;
        QTest::newRow("hebrew") << "ש" << true;
        // A character outside the basic plane is two UTF-16 units yet one typed character; one
        // half of such a pair on its own is not.
        QTest::newRow("surrogate pair") << QString::fromUcs4(U"\U0001D11E") << true;
        QTest::newRow("lone surrogate") << QString(QChar(0xD834)) << false;
        QTest::newRow("tab") << "\x09" << false;
        QTest::newRow("return") << "\x0d" << false;
        QTest::newRow("escape") << "\x1b" << false;
        QTest::newRow("arrow") << "\x1c" << false;
        QTest::newRow("delete") << "\x7f" << false;
        // The Unicode line separator counts as a line end, so it is refused like tab and return.
        QTest::newRow("line separator") << QString(QChar(0x2028)) << false;
        // Two characters are more than one key.
        QTest::newRow("two characters") << "ab" << false;
        QTest::newRow("no key") << "" << false;
    }
    void isTypedCharacter()
    {
        QFETCH(QString, key);
        QFETCH(bool, typed);
        QCOMPARE(KeyCode::isTypedCharacter(key), typed);
    }

    void fakeKeyboardAnswersBothReadings()
    {
        Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::ShiftModifier;
        // The lambda reads held by reference, so changing held changes what the next reading sees.
        const ScopedKeyboardSource keyboard([&held] { return held; });
        // The direct and async readings both go through the same source.
        QVERIFY(KeyboardState::commandKey() && KeyboardState::asyncCommandKey());
        QVERIFY(KeyboardState::shiftKey() && KeyboardState::asyncShiftKey());
        QVERIFY(!KeyboardState::optionKey() && !KeyboardState::asyncOptionKey());

        // Only Alt is held now, which reads as the option key and as neither command nor shift.
        held = Qt::AltModifier;
        QVERIFY(KeyboardState::optionKey() && KeyboardState::asyncOptionKey());
        QVERIFY(!KeyboardState::commandKey() && !KeyboardState::shiftKey());
    }

    void eventStateFollowsTheEventBeingHandled()
    {
        StateProbe probe;
        probe.show();
        // Events are sent only once the window is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QTest::mouseClick(&probe, Qt::LeftButton, Qt::ShiftModifier);
        // Control and Alt together read as command and option during the key press.
        QTest::keyClick(&probe, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(probe.shiftAtClick);
        QVERIFY(probe.commandAtKey);
        QVERIFY(probe.optionAtKey);

        // A click with no modifier clears the shift read at the earlier click.
        QTest::mouseClick(&probe, Qt::LeftButton);
        QVERIFY(!probe.shiftAtClick);
    }

    // Scoped sources nest, and the system's source comes back after the last.
    void systemSourceComesBack()
    {
        {
            // Fixed modifiers can be given instead of a function.
            const ScopedKeyboardSource outer{Qt::KeyboardModifiers(Qt::ShiftModifier)};
            {
                const ScopedKeyboardSource inner{Qt::KeyboardModifiers(Qt::AltModifier)};
                // Only the innermost source answers, so the outer source's shift is not held.
                QVERIFY(KeyboardState::optionKey() && !KeyboardState::shiftKey());
            }
            // Once the inner source ends, the outer one answers again.
            QVERIFY(KeyboardState::shiftKey() && !KeyboardState::optionKey());
        }
        QVERIFY(!KeyboardState::shiftKey()); // nothing is held in a headless run
    }
};

QTEST_MAIN(TestKeyCode)
#include "tst_KeyCode.moc"
