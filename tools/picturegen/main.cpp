// Draws every picture of the program into a folder, with the resource list
// that compiles them in under their file names.
#include "Faces.h"
#include "PictureTable.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // Text is drawn at build time on machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: picturegen <output folder>\n");
        return 2;
    }
    const QDir folder(args.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "picturegen: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }

    QStringList problems;
    const QList<PictureEntry> table = pictureTable(&problems);
    if (!problems.isEmpty()) {
        for (const QString &problem : problems)
            std::fprintf(stderr, "picturegen: %s\n", qPrintable(problem));
        return 1;
    }

    QString list;
    QTextStream qrc(&list);
    qrc << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const PictureEntry &entry : table) {
        const QString path = folder.filePath(entry.file);
        if (!renderPicture(entry).save(path, "PNG")) {
            std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
            return 1;
        }
        qrc << "  <file alias=\"" << entry.file.toHtmlEscaped() << "\">" << entry.file.toHtmlEscaped() << "</file>\n";
    }
    qrc << "</qresource>\n</RCC>\n";
    qrc.flush();

    QSaveFile out(folder.filePath(QStringLiteral("pictures.qrc")));
    if (!out.open(QIODevice::WriteOnly) || out.write(list.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "picturegen: cannot write the resource list\n");
        return 1;
    }
    return 0;
}
