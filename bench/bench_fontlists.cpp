// The font lists at start-up: both lists filled with the installed font
// families and the default font selected (FontMenu_Open), against a bare
// QFontDatabase::families() call. Target: at most 2x the bare call.
//
// At start-up the family list is not cached yet: the first call reads it from
// the system. Before every run, of either kind, an application font is added
// and taken away again, which makes Qt read the list afresh at its next call.

#include "editor/form/ContainerControl1.h"
#include "harness/Bench.h"
#include "harness/BenchEditor.h"
#include "harness/Checks.h"
#include "platform/PopupMenu.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>

#include <cstdio>

namespace {

constexpr int Repetitions = 200;

// The bytes of one installed font file, to add and remove as an application
// font; empty when none is found.
QByteArray someFontFile()
{
    QDirIterator files(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchEditor opened("bench_fontlists");
    if (!opened.ok())
        return 1;
    ContainerControl1 &editor = opened.editor();

    const QByteArray fontFile = someFontFile();
    if (fontFile.isEmpty()) {
        std::fprintf(stderr, "bench_fontlists: no font file under /usr/share/fonts\n");
        return 1;
    }
    // Leaves the family list as start-up finds it: not read yet.
    const auto forgetFamilies = [&fontFile] {
        QFontDatabase::addApplicationFontFromData(fontFile);
        QFontDatabase::removeAllApplicationFonts();
    };

    // Each run starts from the empty lists start-up finds.
    const auto emptyLists = [&editor, &forgetFamilies] {
        editor.FontMenu->DeleteAllRows();
        editor.clearInstalledFonts();
        editor.MasterFontCount = 0;
        forgetFamilies();
    };
    const auto fill = [&editor] { editor.FontMenu_Open(); };
    // Each fill must leave the families listed: counted before the next run
    // empties the lists, and once more after the last.
    const auto filled = [&editor] { return editor.MasterFontCount > 0 && editor.FontMenu->ListCount() > 0; };
    int filledRuns = 0;
    const auto countAndEmpty = [&] {
        filledRuns += filled() ? 1 : 0;
        emptyLists();
    };
    qsizetype families = 0;
    const auto bare = [&families] { families += QFontDatabase::families().size(); };

    emptyLists();
    fill();
    forgetFamilies();
    bare();
    const QList<double> ours = Bench::timeRepeated(Repetitions, fill, countAndEmpty);
    filledRuns += filled() ? 1 : 0;
    const QList<double> baseline = Bench::timeRepeated(Repetitions, bare, forgetFamilies);

    const int runs = Repetitions + 1;
    bool held = Bench::check(filledRuns == runs, QStringLiteral("%1 of %2 font list fills left the lists empty")
                                                     .arg(runs - filledRuns)
                                                     .arg(runs));
    held &= Bench::check(families > 0 && families == runs * QFontDatabase::families().size(),
                         QStringLiteral("the bare calls found %1 families over %2 calls").arg(families).arg(runs));
    if (held) {
        Bench::printComparison(QStringLiteral("Font lists at start-up: %1 families").arg(editor.MasterFontCount),
                               QStringLiteral("FontMenu_Open"), ours, QStringLiteral("QFontDatabase::families()"),
                               baseline);
        std::printf("  target             at most 2x the bare call\n");
    }
    return Bench::exitCode();
}
