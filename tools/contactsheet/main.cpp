// Draws every picture of the program, as the program loads it, on one sheet:
// each on a checkerboard (so that transparency shows) with its name under it.

#include "editor/pictures/PictureConstants.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

namespace {

// Each picture gets a 200 × 100 cell: 4 pixels are kept clear at the top and sides, and 20 at the
// bottom for its name. That leaves a 192 × 76 picture area.
constexpr QSize Cell(200, 100);
constexpr int Columns = 8;
constexpr int Square = 8; // the checkerboard's squares

// Squares are clipped to the area, so the last row and column may be partial. The colour parity
// comes from sheet coordinates, so squares start where the area starts but alternate as on one
// board spanning the sheet.
void drawCheckerboard(QPainter &p, const QRect &area)
{
    for (int y = area.top(); y < area.bottom(); y += Square)
        for (int x = area.left(); x < area.right(); x += Square)
            p.fillRect(QRect(x, y, Square, Square).intersected(area),
                       (x / Square + y / Square) % 2 ? QColor(236, 236, 236) : QColor(214, 214, 214));
}

QImage contactSheet()
{
    const QList<Pictures::PictureInfo> &list = Pictures::all();
    // Rows are rounded up: 17 pictures give (17 + 7) / 8 = 3 rows. An empty list gives a sheet
    // with no rows.
    const int rows = int((list.size() + Columns - 1) / Columns);
    QImage sheet(Columns * Cell.width(), rows * Cell.height(), QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter p(&sheet);
    for (int i = 0; i < list.size(); ++i) {
        // With i = 9 the cell is column 1, row 1, so its top left is (200, 100).
        const QRect box(QPoint(i % Columns * Cell.width(), i / Columns * Cell.height()), Cell);
        const QRect pictureArea = box.adjusted(4, 4, -4, -20);
        drawCheckerboard(p, pictureArea);
        // A picture larger than its place is shown smaller, never cut.
        const QPixmap picture = Pictures::byName(list.at(i).name);
        QSize shown = picture.size();
        // Only shrinking happens; a smaller picture keeps its own size. For example, 384 × 76
        // scales to 192 × 38 in the 192 × 76 area.
        if (shown.width() > pictureArea.width() || shown.height() > pictureArea.height())
            shown.scale(pictureArea.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(pictureArea.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), picture);
        p.setPen(Qt::black);
        // The name is aligned to the bottom of the whole cell, so it lands in the 20-pixel band
        // under the picture area.
        p.drawText(box.adjusted(2, 0, -2, -3), Qt::AlignBottom | Qt::AlignHCenter, list.at(i).name);
    }
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    // QPixmap needs a QGuiApplication to exist before any pixmap is made.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    // arguments() includes the program name, so exactly one path is accepted. Exit code 2 means
    // bad usage, 1 means the file could not be written.
    if (arguments.size() != 2) {
        err << "usage: contactsheet <image file, for example sheet.png>\n";
        return 2;
    }
    const QString path = arguments.at(1);
    // QImage::save picks the format from the path's suffix.
    if (!contactSheet().save(path)) {
        err << "could not write " << path << '\n';
        return 1;
    }
    return 0;
}
