// The font lists at start-up: both lists filled with the installed font
// families and the default font selected (FontMenu_Open), against a bare
// QFontDatabase::families() call. Target: at most 2x the bare call.

#include "app/AppEditorHost.h"
#include "core/DataFolder.h"
#include "editor/form/ContainerControl1.h"
#include "harness/Bench.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Repetitions = 200;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir data;
    DataFolder::setOverride(data.filePath(QStringLiteral("data")));
    if (!DataFolder::ensure().ok()) {
        std::fprintf(stderr, "bench_fontlists: no data folder\n");
        return 1;
    }

    AppEditorHost host;
    host.replaceQuit([] {});
    ContainerControl1 editor(host);
    editor.open();

    // Each run starts from the empty lists start-up finds.
    const auto fill = [&editor] {
        editor.FontMenu->DeleteAllRows();
        editor.GridlistFontlist->DeleteAllRows();
        editor.MasterFontCount = 0;
        editor.FontMenu_Open();
    };
    qsizetype families = 0;
    const auto bare = [&families] { families += QFontDatabase::families().size(); };

    fill();
    bare();
    const QList<double> ours = Bench::timeRepeated(Repetitions, fill);
    const QList<double> baseline = Bench::timeRepeated(Repetitions, bare);

    Bench::printComparison(QStringLiteral("Font lists at start-up: %1 families").arg(editor.MasterFontCount),
                           QStringLiteral("FontMenu_Open"), ours, QStringLiteral("QFontDatabase::families()"),
                           baseline);
    std::printf("  target             at most 2x the bare call\n");
    return families > 0 ? 0 : 1;
}
