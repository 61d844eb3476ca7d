/*
 * Checks SpacingFieldFilter on a real QLineEdit: which typed keys the KeyDown handler refuses,
 * which editing shortcuts pass, and what pasted or dropped text is taken. Each test starts from
 * makeField, which installs the filter and a counting handler and leaves "12" in the focused field
 * with the cursor at its end. A refused key leaves text and cursor untouched. Pasted and dropped
 * text must be all digits and at most one point, allowing only a trailing line end. A Signed field
 * takes "-" as well, which the Unsigned field refuses.
 */
#include "editor/form/SpacingFieldFilter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

// A spacing field holding "12" with the cursor at its end, its KeyDown
// handler counting the keys it hears and the keys it refuses.
class TestSpacingFieldFilter : public QObject {
    Q_OBJECT
private:
    // Recreated by every makeField and deleted in cleanup, so each row starts with a fresh field.
    QLineEdit *m_field = nullptr;
    // Counts every key the handler hears, refused or not. A bare modifier must leave this at zero.
    int m_keys = 0;
    // How many of those keys keyDown refused; the handler's return value adds 1 each time.
    int m_refused = 0;

    using Numbers = SpacingFieldFilter::Numbers;

    // Any earlier field is deleted first, so a test may call makeField again to switch between
    // Unsigned and Signed, as the loops below do.
    void makeField(Numbers numbers)
    {
        delete m_field;
        m_field = new QLineEdit;
        m_keys = m_refused = 0;
        // The handler wraps SpacingFieldFilter::keyDown so the test can count. Its return value is
        // passed back unchanged, so true still means refused.
        SpacingFieldFilter::install(
            m_field,
            [this, numbers](const QString &key) {
                ++m_keys;
                const bool refused = SpacingFieldFilter::keyDown(m_field, key, numbers);
                m_refused += refused ? 1 : 0;
                return refused;
            },
            numbers);
        // "12" is set after the filter is installed, which means setText reaches the field with
        // the filter in place.
        m_field->setText(QStringLiteral("12"));
        m_field->show();
        // keyClick and paste need a shown, focused field. Without focus the key events would not
        // reach the handler.
        QVERIFY(QTest::qWaitForWindowExposed(m_field));
        m_field->setFocus();
    }

    // The text as a paste leaves it, then as a drop at the text's end does.
    QStringList pastedAndDropped(const QString &incoming)
    {
        // Both paths start from "12" with the cursor at its end, so a digit "5" gives "125" either
        // way.
        QStringList results;
        QGuiApplication::clipboard()->setText(incoming);
        m_field->paste();
        results << m_field->text();

        // The paste may have changed the text, so it is reset before the drop.
        m_field->setText(QStringLiteral("12"));
        QMimeData data;
        data.setText(incoming);
        // A point 4 pixels from the right edge, past the short text, so the drop lands at the end,
        // like a paste with the cursor there.
        const QPoint end(m_field->width() - 4, m_field->height() / 2); // after the text
        // The enter event goes first, as in a real drag, before the drop itself is sent.
        QDragEnterEvent enterDrag(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_field, &enterDrag);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_field, &drop);
        results << m_field->text();
        return results;
    }

private slots:
    // Most tests use an Unsigned field; those needing Signed call makeField again.
    void init() { makeField(Numbers::Unsigned); }

    void cleanup()
    {
        delete m_field;
        m_field = nullptr;
    }

    // The field starts as "12" with the cursor at 2. Refused rows therefore expect "12" and 2, the
    // same as before the key.
    void typedKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");

        // Passing keys edit normally, so Backspace gives "1" at 1, Home leaves the cursor at 0,
        // and Left leaves it at 1.
        const int none = Qt::NoModifier;
        QTest::newRow("digit") << int(Qt::Key_7) << none << false << "127" << 3;
        QTest::newRow("zero") << int(Qt::Key_0) << none << false << "120" << 3;
        QTest::newRow("point") << int(Qt::Key_Period) << none << false << "12." << 3;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << false << "1" << 1;
        QTest::newRow("home") << int(Qt::Key_Home) << none << false << "12" << 0;
        QTest::newRow("left") << int(Qt::Key_Left) << none << false << "12" << 1;
        QTest::newRow("letter") << int(Qt::Key_A) << none << true << "12" << 2;
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << true << "12" << 2;
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << true << "12" << 2;
        QTest::newRow("space") << int(Qt::Key_Space) << none << true << "12" << 2;
        QTest::newRow("up arrow") << int(Qt::Key_Up) << none << true << "12" << 2;
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << true << "12" << 2;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << none << true << "12" << 2;
        // Ctrl+V is not refused. It pastes the "5" that typedKeys puts on the clipboard, giving
        // "125" with the cursor at 3.
        QTest::newRow("paste key") << int(Qt::Key_V) << int(Qt::ControlModifier) << false << "125" << 3;
    }

    void typedKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, refused);
        QFETCH(QString, text);
        QFETCH(int, cursor);

        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        QTest::keyClick(m_field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Each key, refused or passed, reaches the handler exactly once.
        QCOMPARE(m_keys, 1);
        QCOMPARE(m_refused, refused ? 1 : 0);
        QCOMPARE(m_field->text(), text);
        QCOMPARE(m_field->cursorPosition(), cursor);
    }

    // Keys held with Ctrl or Meta are the field's own editing shortcuts, in
    // both kinds of field: the KeyDown handler hears them and lets them
    // pass, and what a paste brings still meets the paste rule.
    void editingShortcutsPass_data()
    {
        // For example, "undo" types 3 to get "123", then Ctrl+Z restores "12" and leaves the
        // clipboard "9". "cut" selects all and cuts, leaving "" and "12" on the clipboard. In
        // "Meta", Meta+A passes without selecting, so the 5 is appended to give "125".
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("unsignedText");
        QTest::addColumn<QString>("signedText");
        QTest::addColumn<QString>("clipboardAfter");

        const auto ctrl = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); };
        QTest::newRow("select all, then type") << QKeySequence(ctrl(Qt::Key_A), QKeyCombination(Qt::Key_5)) << "9" << "5" << "5" << "9";
        QTest::newRow("copy") << QKeySequence(ctrl(Qt::Key_A), ctrl(Qt::Key_C)) << "9" << "12" << "12" << "12";
        QTest::newRow("cut") << QKeySequence(ctrl(Qt::Key_A), ctrl(Qt::Key_X)) << "9" << "" << "" << "12";
        QTest::newRow("undo") << QKeySequence(QKeyCombination(Qt::Key_3), ctrl(Qt::Key_Z)) << "9" << "12" << "12" << "9";
        QTest::newRow("paste") << QKeySequence(ctrl(Qt::Key_V)) << "-3" << "12" << "12-3" << "-3";
        QTest::newRow("paste of letters") << QKeySequence(ctrl(Qt::Key_V)) << "3a" << "12" << "12" << "3a";
        // Shift+Insert is a paste. It follows the same paste rule as Ctrl+V, so "-3" reaches only
        // the Signed field.
        QTest::newRow("Shift+Insert") << QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)) << "-3"
                                      << "12" << "12-3" << "-3";
        QTest::newRow("Shift+Insert of a comma")
            << QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)) << "3,5" << "12" << "12" << "3,5";
        QTest::newRow("Meta") << QKeySequence(QKeyCombination(Qt::MetaModifier, Qt::Key_A), QKeyCombination(Qt::Key_5)) << "9"
                              << "125" << "125" << "9";
    }
    void editingShortcutsPass()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, clipboard);
        QFETCH(QString, unsignedText);
        QFETCH(QString, signedText);
        QFETCH(QString, clipboardAfter);
        // Each row runs twice, and makeField resets the text, counters and clipboard use between
        // the two kinds.
        for (const Numbers numbers : {Numbers::Unsigned, Numbers::Signed}) {
            makeField(numbers);
            QGuiApplication::clipboard()->setText(clipboard);
            QTest::keySequence(m_field, keys);
            // No key in any sequence is refused, not even a refused paste; the paste rule, not
            // keyDown, keeps "-3" out of the Unsigned field.
            QCOMPARE(m_refused, 0);
            QCOMPARE(m_field->text(), numbers == Numbers::Signed ? signedText : unsignedText);
            QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
        }
    }

    // Return is passed, not refused, and leaves all of "12" selected.
    void returnSelectsTheWholeTextAndPasses()
    {
        QTest::keyClick(m_field, Qt::Key_Return);
        QCOMPARE(m_refused, 0);
        QCOMPARE(m_field->selectedText(), QStringLiteral("12"));
    }

    // Shift alone never reaches the handler, so m_keys stays 0.
    void aModifierAloneIsNoKey()
    {
        QTest::keyClick(m_field, Qt::Key_Shift);
        QCOMPARE(m_keys, 0);
    }

    // Trailing line ends (LF, CR LF or U+2028) are dropped, so "8\n" gives "128". A line end or
    // space inside the text refuses the whole of it, and so does "1.2.3" with its second point.
    void textPastedOrDropped_data()
    {
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<QString>("text");

        QTest::newRow("digits") << "5" << "125";
        QTest::newRow("decimal") << "7.5" << "127.5";
        QTest::newRow("comma refused") << "7,5" << "12";
        QTest::newRow("letters refused") << "abc" << "12";
        QTest::newRow("minus refused") << "-3" << "12";
        QTest::newRow("trailing line end") << "8\n" << "128";
        QTest::newRow("trailing CR LF") << "8\r\n" << "128";
        QTest::newRow("line separator") << QString(QStringLiteral("8") + QChar(0x2028)) << "128";
        QTest::newRow("line end inside refused") << "1\n2" << "12";
        QTest::newRow("space inside refused") << "1 2" << "12";
        QTest::newRow("second point refused") << "1.2.3" << "12";
    }

    void textPastedOrDropped()
    {
        QFETCH(QString, incoming);
        QFETCH(QString, text);
        // The paste and the drop must give the same text.
        QCOMPARE(pastedAndDropped(incoming), (QStringList{text, text}));
    }

    // A field of signed numbers (the print offsets) takes "-" as well,
    // typed, pasted or dropped, and nothing else the spacing fields refuse.
    void signedFieldTakesTheMinusSign_data()
    {
        // typed is the text after the key; pasted is the text after incoming is pasted and then
        // dropped at the end of "12".
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<QString>("pasted");

        const int none = Qt::NoModifier;
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << "12-" << "-3" << "12-3";
        QTest::newRow("digit") << int(Qt::Key_5) << none << "125" << "-1.5" << "12-1.5";
        // "+" is refused both typed and pasted. Only "-" is added to the allowed characters, so
        // "-1.5" is taken.
        QTest::newRow("plus") << int(Qt::Key_Plus) << none << "12" << "+3" << "12";
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << "12" << "1,5" << "12";
        QTest::newRow("space") << int(Qt::Key_Space) << none << "12" << "- 3" << "12";
        QTest::newRow("letter") << int(Qt::Key_A) << none << "12" << "abc" << "12";
        // Ctrl+A passes and only selects, so the text stays "12". The pasted "1e5" is refused
        // because of its letter.
        QTest::newRow("select all key") << int(Qt::Key_A) << int(Qt::ControlModifier) << "12" << "1e5" << "12";
        QTest::newRow("down arrow") << int(Qt::Key_Down) << none << "12" << "1\n2" << "12";
    }
    void signedFieldTakesTheMinusSign()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, incoming);
        QFETCH(QString, pasted);
        makeField(Numbers::Signed);

        QTest::keyClick(m_field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_field->text(), typed);
        // The key may have changed the text or the selection, so the field is reset to "12" with
        // the cursor at the end before pasting.
        m_field->setText(QStringLiteral("12"));
        m_field->end(false);
        QCOMPARE(pastedAndDropped(incoming), (QStringList{pasted, pasted}));
    }

    // A number has one point: a second one, typed or pasted, is refused
    // like any other refused key; one that takes the place of a selected
    // point is not a second.
    void oneDecimalPoint_data()
    {
        // cursor and selected feed setSelection. For example, "over the point" selects the "." of
        // "6.65", so a typed point replaces it, and pasting ".1" gives "6" + ".1" + "65" =
        // "6.165".
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted"); // ".1" pasted in its place

        QTest::newRow("after a point") << "6.65" << 4 << 0 << true << "6.65" << "6.65";
        QTest::newRow("before a point") << "665." << 0 << 0 << true << "665." << "665.";
        QTest::newRow("over the point") << "6.65" << 1 << 1 << false << "6.65" << "6.165";
        // Selecting "6.6" removes the only point. The typed point then gives ".5", and the pasted
        // ".1" gives ".15".
        QTest::newRow("over a selection with the point") << "6.65" << 0 << 3 << false << ".5" << ".15";
        QTest::newRow("the first point") << "665" << 1 << 0 << false << "6.65" << "6.165";
    }
    void oneDecimalPoint()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selected);
        QFETCH(bool, refused);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        // Rebuilds the same text and selection before each of the two inputs, since the first one
        // changes them.
        const auto place = [&] {
            m_field->setText(text);
            m_field->setCursorPosition(cursor);
            if (selected > 0)
                m_field->setSelection(cursor, selected);
        };
        // Unsigned and Signed fields must treat the point alike, so each runs the same checks.
        for (const Numbers numbers : {Numbers::Unsigned, Numbers::Signed}) {
            makeField(numbers);
            place();
            QTest::keyClick(m_field, Qt::Key_Period);
            QCOMPARE(m_refused, refused ? 1 : 0);
            QCOMPARE(m_field->text(), typed);
            place();
            QGuiApplication::clipboard()->setText(QStringLiteral(".1"));
            m_field->paste();
            QCOMPARE(m_field->text(), pasted);
        }
    }

    // Text set by code is kept exactly as given.
    void textSetByCodeIsNotChecked()
    {
        m_field->setText(QStringLiteral("12.2"));
        QCOMPARE(m_field->text(), QStringLiteral("12.2"));
    }
};

QTEST_MAIN(TestSpacingFieldFilter)
#include "tst_SpacingFieldFilter.moc"
