#include "platform/MisleadingFiles.h"
#include "platform/OpenedFiles.h"
#include "platform/FileNameIconProvider.h"
#include "print/PrintDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Works each window as it shows, from the event loop the window runs, so a
// test can work Qt's own modal dialogs (the print dialog and the file dialog
// behind its browse button) and close them; no window waits for a user.
class ShownWindows : public QObject {
public:
    explicit ShownWindows(std::function<void(QWidget *)> step)
        : m_step(std::move(step))
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~ShownWindows() override { QApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            QPointer<QWidget> window = static_cast<QWidget *>(watched);
            QMetaObject::invokeMethod(
                this,
                [this, window] {
                    if (window)
                        m_step(window);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QWidget *)> m_step;
};

// Chooses the print dialog's file destination, as a user who prints to a
// file does: the dialog starts on the machine's default printer, or its first
// one, and leaves the output file field off until the file is chosen. False
// when the dialog offers no file destination.
bool chooseFileDestination(QPrintDialog *dialog)
{
    auto *destinations = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    const int file = destinations ? destinations->findText(QPrintDialog::tr("Print to File (PDF)")) : -1;
    if (file < 0)
        return false;
    destinations->setCurrentIndex(file);
    return true;
}

// What a listing showed of a folder once it had listed both files.
struct Listed {
    bool both = false;
    bool toldByName = false;
    QString typeOfNotes;
    QStringList opened;
};

Listed listedBy(QFileSystemModel *listing, const QString &folder, OpenedFiles &opened)
{
    Listed listed;
    if (!listing)
        return listed;
    listed.toldByName = listing->iconProvider() == &FileNameIconProvider::shared();
    listed.both = QTest::qWaitFor([&] { return listing->rowCount(listing->index(folder)) == 2; });
    listed.typeOfNotes = listing->type(listing->index(folder + QStringLiteral("/notes.lbl")));
    listed.opened = opened.names();
    return listed;
}

} // namespace

class TestPrintDialogService : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeMisleadingFiles(m_dir.path()));
        m_unknownType = QMimeDatabase().mimeTypeForName(QStringLiteral("application/octet-stream")).comment();
    }

    // The output file field completes what the user types from a listing of
    // the folder typed; it tells the files it lists by their names. The test
    // chooses the file destination itself, so the machine's printers, and
    // its default one, change nothing.
    void outputFileCompletionOpensNoFileItLists()
    {
        OpenedFiles opened(m_dir.path());
        QVERIFY(opened.watching());
        Listed listed;
        bool fileChosen = false;
        bool fieldFound = false;
        ShownWindows steps([&](QWidget *window) {
            auto *dialog = qobject_cast<QPrintDialog *>(window);
            if (!dialog)
                return;
            fileChosen = chooseFileDestination(dialog);
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            fieldFound = field && field->isEnabled() && field->completer();
            if (fieldFound) {
                field->clear();
                QTest::keyClicks(field, m_dir.path() + QLatin1Char('/'));
                listed = listedBy(qobject_cast<QFileSystemModel *>(field->completer()->model()), m_dir.path(),
                                  opened);
            }
            dialog->reject();
        });
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        QVERIFY(!PrintDialogService::exec(printer));

        QVERIFY(fileChosen);
        QVERIFY(fieldFound);
        QVERIFY(listed.toldByName);
        QVERIFY(listed.both);
        QCOMPARE(listed.typeOfNotes, m_unknownType);
        QCOMPARE(listed.opened, QStringList());
    }

    // The browse button opens Qt's own file dialog in the output file's
    // folder; it tells the files it lists by their names.
    void browsedFileDialogOpensNoFileItLists()
    {
        OpenedFiles opened(m_dir.path());
        QVERIFY(opened.watching());
        Listed listed;
        bool fileChosen = false;
        bool browsed = false;
        ShownWindows steps([&](QWidget *window) {
            if (auto *files = qobject_cast<QFileDialog *>(window)) {
                browsed = true;
                listed = listedBy(files->findChild<QFileSystemModel *>(), m_dir.path(), opened);
                files->reject();
            } else if (auto *dialog = qobject_cast<QPrintDialog *>(window)) {
                fileChosen = chooseFileDestination(dialog);
                // Runs the file dialog's own loop and comes back when it ends.
                auto *browse = dialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
                if (browse && browse->isEnabled())
                    browse->click();
                dialog->reject();
            }
        });
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("labels.pdf")));
        QVERIFY(!PrintDialogService::exec(printer));

        QVERIFY(fileChosen);
        QVERIFY(browsed);
        QVERIFY(listed.toldByName);
        QVERIFY(listed.both);
        QCOMPARE(listed.typeOfNotes, m_unknownType);
        QCOMPARE(listed.opened, QStringList());
    }

private:
    QTemporaryDir m_dir;
    QString m_unknownType;
};

QTEST_MAIN(TestPrintDialogService)
#include "tst_PrintDialogService.moc"
