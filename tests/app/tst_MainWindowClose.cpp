/*
 * Checks that closing the main editing window asks about unsaved changes only after the client
 * name is edited. It also checks that the window closes, hides and calls the quit hook exactly
 * when the answer lets it. Scripted boxes and dialogs answer in place of the user, so nothing
 * modal blocks the run.
 */
#include "app/MainEditingWindow.h"
#include "editor/form/ContainerControl1.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"

#include <QLineEdit>
#include <QTest>

// The close button asks about unsaved changes as Exit does, and the window
// stays open exactly when the question (or the save it led to) cancelled.
class TestMainWindowClose : public QObject {
    Q_OBJECT
private slots:
    void closeAsksOnlyAboutUnsavedChanges_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("clean") << false << 0 << true;
        QTest::newRow("dirty, No") << true << int(MessageBoxService::NoCode) << true;
        QTest::newRow("dirty, Cancel") << true << int(MessageBoxService::CancelCode) << false;
        // Yes starts a save whose file dialog is then cancelled, so the close is cancelled as
        // well.
        QTest::newRow("dirty, Yes, save dialog cancelled") << true << int(MessageBoxService::YesCode) << false;
    }

    void closeAsksOnlyAboutUnsavedChanges()
    {
        QFETCH(bool, dirty);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        ScopedDataFolder data;
        auto *w = new MainEditingWindow;
        ContainerControl1 *e = w->ContainerControl11;
        int quits = 0;
        // The quit is replaced by a counter, so a successful close is counted instead of ending
        // the test run.
        w->editorHost().replaceQuit([&quits] { ++quits; });
        w->show();
        if (dirty)
            e->TextClientName->setText(QStringLiteral("Big Room"));

        MessageBoxScript boxes;
        FileDialogScript dialogs;
        if (dirty)
            boxes.queueAnswer(answer);
        // The cancel is queued for every row, so that the save dialog opened after Yes is
        // cancelled.
        dialogs.queueCancel();
        QCOMPARE(w->close(), closes);
        QCOMPARE(boxes.shown().size(), dirty ? 1 : 0);
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(quits, closes ? 1 : 0);
        // The edit stays marked dirty exactly when the window stays open.
        QCOMPARE(e->FileIsDirty(), closes ? 0 : 1);
        delete w;
    }
};

QTEST_MAIN(TestMainWindowClose)
#include "tst_MainWindowClose.moc"
