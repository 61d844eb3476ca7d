#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// The PDF readers of poppler-utils (pdfinfo, pdffonts, pdftotext, pdftoppm),
// run on a printed sheet. A missing program is a failure that names the
// package, never a skipped check.
class PopplerTools {
public:
    // What went wrong with the last run, for the failure message.
    QString error;

    // The program's standard output; nothing when it is missing or fails.
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments)
    {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty()) {
            error = program + QStringLiteral(" is missing: install the Debian package poppler-utils");
            return std::nullopt;
        }
        QProcess process;
        process.start(path, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
            return std::nullopt;
        }
        return process.readAllStandardOutput();
    }

    // A part of the page, in points from its top-left corner, rasterised at
    // dpi dots per inch; a null image when it fails.
    QImage raster(const QString &pdf, int dpi, const QRect &points)
    {
        QTemporaryDir dir;
        const double scale = dpi / 72.0;
        const QString prefix = dir.filePath(QStringLiteral("page"));
        const QStringList arguments{QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                    QStringLiteral("-r"), QString::number(dpi),
                                    QStringLiteral("-x"), QString::number(qRound(points.x() * scale)),
                                    QStringLiteral("-y"), QString::number(qRound(points.y() * scale)),
                                    QStringLiteral("-W"), QString::number(qRound(points.width() * scale)),
                                    QStringLiteral("-H"), QString::number(qRound(points.height() * scale)),
                                    pdf, prefix};
        if (!run(QStringLiteral("pdftoppm"), arguments))
            return {};
        return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
};
