// Draws every picture of the program into a folder, with the resource list
// that compiles them in under their file names. The pictures are written in
// the program's raw form, so the program shows them without decoding. The
// program's icon goes into a second folder as PNG files laid out as the
// desktop's icon theme has them ("hicolor/48x48/apps/ombix.png").
#include "AppIcon.h"
#include "Faces.h"
#include "PictureTable.h"

#include "editor/pictures/RawPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

bool writeThemeIcons(const QDir &folder)
{
    for (int side : AppIcon::themeSizes()) {
        const QString subfolder = QStringLiteral("hicolor/%1x%1/apps").arg(side);
        if (!folder.mkpath(subfolder))
            return false;
        QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        AppIcon::draw(p, icon.size());
        p.end();
        if (!icon.save(folder.filePath(subfolder + QStringLiteral("/ombix.png")), "PNG"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Text is drawn at build time on machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: picturegen <picture folder> <icon folder>\n");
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
        QSaveFile picture(path);
        if (!picture.open(QIODevice::WriteOnly) || picture.write(RawPicture::encode(renderPicture(entry))) < 0
            || !picture.commit()) {
            std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
            return 1;
        }
        qrc << "  <file alias=\"" << entry.file.toHtmlEscaped() << "\">" << entry.file.toHtmlEscaped() << "</file>\n";
    }
    qrc << "</qresource>\n</RCC>\n";

    if (!writeThemeIcons(QDir(args.at(2)))) {
        std::fprintf(stderr, "picturegen: cannot write the icons into %s\n", qPrintable(args.at(2)));
        return 1;
    }
    qrc.flush();

    QSaveFile out(folder.filePath(QStringLiteral("pictures.qrc")));
    if (!out.open(QIODevice::WriteOnly) || out.write(list.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "picturegen: cannot write the resource list\n");
        return 1;
    }
    return 0;
}
