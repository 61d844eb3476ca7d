#include "app/App.h"
#include "support/MessageBoxScript.h"
#include "platform/MessageBoxService.h"

#include <QTest>

using Buttons = MessageBoxService::Buttons;
using Icon = MessageBoxService::Icon;

class TestMessageBoxService : public QObject {
    Q_OBJECT
private slots:
    void init() { App::instance()->MessageBoxHandler = 0; }

    void scriptedAnswersReachTheApplication()
    {
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::YesCode);
        script.queueAnswer(MessageBoxService::CancelCode);

        QCOMPARE(MessageBoxService::ask(QStringLiteral("Save first?"), Buttons::YesNoCancel, Icon::Information),
                 MessageBoxService::YesCode);
        QCOMPARE(App::instance()->MessageBoxHandler, 6);
        QCOMPARE(MessageBoxService::ask(QStringLiteral("Go on?"), Buttons::OkCancel), MessageBoxService::CancelCode);
        QCOMPARE(App::instance()->MessageBoxHandler, 2);
        QCOMPARE(script.pendingAnswers(), 0);
    }

    void everyBoxIsRecordedInOrder()
    {
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::OkCode);
        MessageBoxService::showPlain(QStringLiteral("Comma is not allowed"));
        MessageBoxService::ask(QStringLiteral("Too long"), Buttons::Ok, Icon::Caution, QStringLiteral("Label"));

        const QList<MessageBoxService::Message> expected{
            {QStringLiteral("Comma is not allowed"), {}, Buttons::Ok, Icon::None, true},
            {QStringLiteral("Too long"), QStringLiteral("Label"), Buttons::Ok, Icon::Caution, false},
        };
        QCOMPARE(script.shown(), expected);
        QCOMPARE(script.texts(), QStringList({"Comma is not allowed", "Too long"}));
    }

    // A plain box has only OK: it records OK in place of the previous
    // box's answer, and leaves the queued answers to the boxes with buttons.
    void plainBoxesRecordOkAndTakeNoQueuedAnswer()
    {
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::NoCode);
        App::instance()->MessageBoxHandler = 6;

        MessageBoxService::showPlain(QStringLiteral("1901"));
        QCOMPARE(App::instance()->MessageBoxHandler, 1);
        QCOMPARE(script.pendingAnswers(), 1);
        QCOMPARE(MessageBoxService::ask(QStringLiteral("Sure?"), Buttons::YesNo), MessageBoxService::NoCode);
        QCOMPARE(App::instance()->MessageBoxHandler, 7);
    }

    void unrecordedQuestionLeavesTheHandlerAlone()
    {
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::YesCode);
        App::instance()->MessageBoxHandler = 1;

        QCOMPARE(MessageBoxService::askUnrecorded(QStringLiteral("Upgrade?"), Buttons::YesNo),
                 MessageBoxService::YesCode);
        QCOMPARE(App::instance()->MessageBoxHandler, 1);
    }

    void emptyQueueAnswersAsEscape_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok") << Buttons::Ok << 1;
        QTest::newRow("ok cancel") << Buttons::OkCancel << 2;
        QTest::newRow("yes no") << Buttons::YesNo << 7;
        QTest::newRow("yes no cancel") << Buttons::YesNoCancel << 2;
    }
    void emptyQueueAnswersAsEscape()
    {
        QFETCH(Buttons, buttons);
        QFETCH(int, expected);
        MessageBoxScript script;
        QCOMPARE(MessageBoxService::ask(QStringLiteral("?"), buttons), expected);
        QCOMPARE(App::instance()->MessageBoxHandler, expected);
    }

    void innerScriptHandsBackToOuter()
    {
        MessageBoxScript outer;
        outer.queueAnswer(MessageBoxService::YesCode);
        {
            MessageBoxScript inner;
            MessageBoxService::showPlain(QStringLiteral("inner"));
            QCOMPARE(inner.texts(), QStringList{"inner"});
        }
        QCOMPARE(MessageBoxService::ask(QStringLiteral("outer"), Buttons::YesNo), MessageBoxService::YesCode);
        QCOMPARE(outer.texts(), QStringList{"outer"});
    }

    void withoutDisplayNoBoxOpens()
    {
        // No script: an offscreen run must not block on a modal box.
        QTest::ignoreMessage(QtWarningMsg, "Message box not shown without a display: Unsaved");
        QCOMPARE(MessageBoxService::ask(QStringLiteral("Unsaved"), Buttons::YesNoCancel), 2);
        QCOMPARE(App::instance()->MessageBoxHandler, 2);
    }
};

int main(int argc, char **argv)
{
    App app(argc, argv);
    TestMessageBoxService test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MessageBoxService.moc"
