/*
 * Tests the crash handler, Event_UnhandledException, by handing it an exception_ptr as the error
 * path does. init swaps App::endProgram for a lambda that records exit codes, so each test can
 * check the program asked to end with code 0 while the test process keeps running.
 * ScopedDataFolder gives each test a data folder of its own, MessageBoxScript records the boxes
 * shown, and expectedCrashMessage gives the text the box must carry, written or not.
 */
#include "CrashMessage.h"
#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "core/DataFolder.h"
#include "core/Exceptions.h"
#include "editor/form/ContainerControl1.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// The program's own type, which carries a stack; a standard library type; and a plain int, so the
// report's class name is checked for each kind.
enum class Raised { Own, Standard, Other };

} // namespace

// Needed for QTest::addColumn<Raised> and QFETCH to carry the enum in data rows.
Q_DECLARE_METATYPE(Raised)

// The application's crash handler, called as the error path calls it, with
// the program's end put in the test's hands.
class TestCrashReport : public QObject {
    Q_OBJECT
private:
    // Relies on the App made in main; every test goes through that one instance.
    App &app() { return *App::instance(); }
    // Codes passed to endProgram during one test; exactly {0} means the handler asked once for an
    // ordinary end.
    QList<int> m_exitCodes;

    static QString reportPath() { return DataFolder::filePath(QStringLiteral("Error File")); }

private slots:
    void init()
    {
        m_exitCodes.clear();
        app().endProgram = [this](int code) { m_exitCodes << code; };
        // Cleared so that finding OkCode here afterwards shows the handler stored the answer of
        // its own box.
        app().MessageBoxHandler = 0;
    }

    void reportNamesTheClassThenTheStack_data()
    {
        QTest::addColumn<Raised>("raised");
        QTest::addColumn<QString>("className");
        QTest::newRow("ours, with its stack") << Raised::Own << "NilObjectException";
        QTest::newRow("standard, no stack") << Raised::Standard << "std::out_of_range";
        QTest::newRow("any other type") << Raised::Other << "int";
    }
    void reportNamesTheClassThenTheStack()
    {
        QFETCH(Raised, raised);
        QFETCH(QString, className);

        const ScopedDataFolder data;
        QVERIFY(DataFolder::ensure().ok());
        // The report of an earlier crash, longer than the new one, goes.
        TestFiles::writeFile(reportPath(), QByteArray("OutOfBoundsException\n\n") + QByteArray(5000, 'x'));

        // Stays empty for Standard and Other, so the expected report is the class name and two
        // newlines alone, e.g. "std::out_of_range\n\n".
        QStringList stack;
        std::exception_ptr error;
        if (raised == Raised::Own) {
            const NilObjectException e(QStringLiteral("no window"));
            stack = e.stack();
            QVERIFY(!stack.isEmpty());
            error = std::make_exception_ptr(e);
        } else if (raised == Raised::Standard) {
            error = std::make_exception_ptr(std::out_of_range("row 2000"));
        } else {
            error = std::make_exception_ptr(42);
        }

        MessageBoxScript boxes;
        QVERIFY(app().Event_UnhandledException(error));

        // An exact comparison also shows the earlier, longer report was replaced whole, with none
        // of its 5000 trailing bytes left.
        QCOMPARE(TestFiles::contents(reportPath()), (className + "\n\n" + stack.join(QLatin1Char('\n'))).toUtf8());
        QCOMPARE(boxes.shown().size(), 1);
        const MessageBoxService::Message &box = boxes.shown().constFirst();
        QCOMPARE(box.text, expectedCrashMessage(data.path(), true));
        QCOMPARE(box.icon, MessageBoxService::Icon::Caution);
        QCOMPARE(box.buttons, MessageBoxService::Buttons::Ok);
        QCOMPARE(box.title, QString());
        QCOMPARE(app().MessageBoxHandler, MessageBoxService::OkCode);
        QCOMPARE(m_exitCodes, QList<int>{0});
        // Nothing was built to hide the editor of.
        QVERIFY(!MainEditingWindow::existing());
    }

    // A folder that cannot take the report, or is gone (and is not made
    // again): the message says so, the report goes to the error output, and
    // the program ends all the same.
    void folderWithoutRoomIsToldAndTheProgramEnds_data()
    {
        QTest::addColumn<bool>("gone"); // else the folder lies below a plain file
        QTest::newRow("below a file") << false;
        QTest::newRow("gone") << true;
    }
    void folderWithoutRoomIsToldAndTheProgramEnds()
    {
        QFETCH(bool, gone);
        QTemporaryDir root;
        const QString blocker = QDir(root.path()).filePath(QStringLiteral("file"));
        TestFiles::writeFile(blocker, "not a folder");
        const ScopedDataFolder data(gone ? QString() : blocker + QStringLiteral("/Ombix"));

        MessageBoxScript boxes;
        // The report's text, starting with the class name, must follow the warning line;
        // ignoreMessage also fails the test if no such warning comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^The crash report could not be written: .*\n"
                                                               "OutOfBoundsException\n")));
        QVERIFY(app().Event_UnhandledException(std::make_exception_ptr(OutOfBoundsException())));
        QCOMPARE(boxes.texts(), QStringList{expectedCrashMessage(data.path(), false)});
        QCOMPARE(m_exitCodes, QList<int>{0});
        // The handler made no folder at the path, in either row.
        QVERIFY(!QFileInfo::exists(data.path()));
    }

    void withoutAnExceptionTheProgramOnlyEnds()
    {
        const ScopedDataFolder data;
        MessageBoxScript boxes;
        // A null exception_ptr still returns true and ends the program, but writes no report and
        // shows no box.
        QVERIFY(app().Event_UnhandledException(nullptr));
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(!QFile::exists(reportPath()));
        QCOMPARE(m_exitCodes, QList<int>{0});
    }

    // The editor goes before the message; the main window stays.
    void theEditorOfAnOpenMainWindowIsHidden()
    {
        const ScopedDataFolder data;
        QVERIFY(DataFolder::ensure().ok());
        MainEditingWindow *window = nullptr;
        {
            // Scoped to the block, so boxes raised while the window is built are answered there
            // and are not counted by the answer source installed below.
            MessageBoxScript quiet;
            window = MainEditingWindow::instance();
            window->show();
        }
        ContainerControl1 *editor = window->ContainerControl11;
        QVERIFY(editor->isVisible());

        int messages = 0;
        bool editorShownDuringMessage = true;
        const MessageBoxService::AnswerSource previous =
            MessageBoxService::setAnswerSource([&](const MessageBoxService::Message &) {
                ++messages;
                // Read at the moment the message shows, which tells whether the editor was hidden
                // before the box rather than after.
                editorShownDuringMessage = editor->isVisible();
                return MessageBoxService::OkCode;
            });
        // Restores the answer source and deletes the window even when a failing check returns from
        // the test early.
        const auto restore = qScopeGuard([&] {
            MessageBoxService::setAnswerSource(previous);
            delete window;
        });
        QVERIFY(app().Event_UnhandledException(std::make_exception_ptr(NilObjectException())));
        QCOMPARE(messages, 1);
        QVERIFY(!editorShownDuringMessage);
        QVERIFY(window->isVisible());
        QCOMPARE(m_exitCodes, QList<int>{0});
    }
};

int main(int argc, char **argv)
{
    // Made before the tests run so App::instance has an application to return.
    App app(argc, argv);
    TestCrashReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CrashReport.moc"
