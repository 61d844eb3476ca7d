/*
 * Draws each toolbar and menu glyph on a 32 × 32 unit square, which the caller scales to the
 * glyph's box. Shared colours and helpers in the anonymous namespace build composites such as
 * pages, pencils, arrows, jacks and keyboards out of shape(), which fills and outlines a path.
 * Some public glyphs reuse another glyph with an overlay (spacingEdit, saveAs). Others mirror one
 * through a painter transform (redo, printingBottom). Helpers that change the transform wrap it in
 * save()/restore(). Pen and brush are left as last set, so each step sets what it draws with.
 */
#include "Glyphs.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// ink is shape()'s default outline and the stroke of letters; textLine is the grey of the rules
// standing for lines of text.
const QColor ink(44, 52, 64);
const QColor blue(0, 112, 224);
const QColor green(46, 160, 64);
const QColor red(208, 52, 52);
const QColor textLine(150, 165, 185);

// Joins are always round. FlatCap is passed where a stroke must end exactly, as where an arrow
// shaft meets its head.
QPen pen(const QColor &colour, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPen result(colour, width);
    result.setCapStyle(cap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

// Passing an invalid QColor() as line turns the outline off, and the width is then unused. Callers
// pass QColor(), 0 for fill-only shapes.
void shape(QPainter &p, const QPainterPath &path, const QBrush &fill, const QColor &line = ink, qreal width = 1.5)
{
    p.setBrush(fill);
    p.setPen(line.isValid() ? pen(line, width) : QPen(Qt::NoPen));
    p.drawPath(path);
}

// A radius of zero or less gives a sharp-cornered rectangle.
QPainterPath rect(const QRectF &r, qreal radius = 0)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    return path;
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Screen angle in degrees, 0 to the right and 90 downwards.
void arrowHead(QPainter &p, QPointF tip, qreal angle, qreal size, const QColor &colour)
{
    p.save();
    p.translate(tip);
    p.rotate(angle);
    // The head is a triangle pointing along +x from the tip at the origin: size long and 1.24 ×
    // size wide. fillPath draws it without an outline and without touching the pen or brush.
    QPainterPath head;
    head.moveTo(0, 0);
    head.lineTo(-size, -size * 0.62);
    head.lineTo(-size, size * 0.62);
    head.closeSubpath();
    p.fillPath(head, colour);
    p.restore();
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width = 3, qreal head = 7)
{
    QLineF shaft(from, to);
    // QLineF::angle counts counter-clockwise with y up, so negating it gives arrowHead's screen
    // angle. An upward shaft from (26, 28) to (26, 3) has angle 90, so the head is rotated by −90
    // and points up.
    const qreal angle = -shaft.angle();
    // The shaft keeps its start and stops 0.8 head lengths short of the tip. With head 7 it ends
    // 5.6 before the tip, inside the triangle whose back is 7 before it, so the flat end is hidden
    // and the point stays sharp.
    shaft.setLength(shaft.length() - head * 0.8);
    p.setPen(pen(colour, width, Qt::FlatCap));
    p.drawLine(shaft);
    arrowHead(p, to, angle, head, colour);
}

void doubleArrow(QPainter &p, QPointF a, QPointF b, const QColor &colour, qreal width = 2.5, qreal head = 6)
{
    // Both shafts start at the middle, so they join into one line with a head at each end.
    const QPointF middle = (a + b) / 2;
    arrow(p, middle, a, colour, width, head);
    arrow(p, middle, b, colour, width, head);
}

// An arc of the circle drawn counter-clockwise with a head at its end.
void arcArrow(QPainter &p, QPointF centre, qreal radius, qreal start, qreal span, const QColor &colour, qreal width)
{
    // arcMoveTo and arcTo take degrees counter-clockwise from three o'clock on the circle's
    // bounding box.
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(colour, width, Qt::FlatCap));
    p.drawPath(path);
    const qreal end = qDegreesToRadians(start + span);
    // (−sin, −cos) of the end angle is the screen tangent of a counter-clockwise arc. For start 20
    // and span 130 the end is 150°, giving (−0.5, 0.87): leftwards and down.
    const QPointF direction(-qSin(end), -qCos(end));
    // The tip lies 1.3 widths past the arc's end, and the head is 2.4 widths long, so its back
    // overlaps the last of the stroke.
    const QPointF tip = path.currentPosition() + direction * width * 1.3;
    arrowHead(p, tip, qRadiansToDegrees(qAtan2(direction.y(), direction.x())), width * 2.4, colour);
}

void textLines(QPainter &p, qreal left, qreal right, qreal top, qreal bottom, qreal step = 3.6)
{
    p.setPen(pen(textLine, 1.4, Qt::FlatCap));
    // Rules are drawn from top while y ≤ bottom. With top 11, bottom 22 and step 4 that gives y
    // 11, 15 and 19.
    for (qreal y = top; y <= bottom; y += step)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

void page(QPainter &p, const QRectF &r, bool lines = true)
{
    // The dog-ear is 32% of the shorter side, so 5.76 units on the 18 × 26 file page. The sheet's
    // outline cuts the corner off.
    const qreal fold = qMin(r.width(), r.height()) * 0.32;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    shape(p, sheet, Qt::white);
    // The corner path is left open. Filling closes it, but only its two inner edges are stroked;
    // the diagonal comes from the sheet's outline.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    shape(p, corner, QColor(214, 222, 234), ink, 1.2);
    // Rules start 3 units below the dog-ear and stay 3 units inside the other edges.
    if (lines)
        textLines(p, r.left() + 3, r.right() - 3, r.top() + fold + 3, r.bottom() - 3);
}

// A pencil lying from its tip along the given screen angle.
void pencil(QPainter &p, QPointF tip, qreal angle, qreal scale)
{
    p.save();
    p.translate(tip);
    p.rotate(angle);
    p.scale(scale, scale);
    // In pencil units the tip is at the origin and the pencil runs along +x. The wood cone spans 0
    // to 6, the lead 0 to 2.2, the body 6 to 19, the band 19 to 21 and the rounded end 21 to 24.5,
    // all 6.4 wide. Every caller passes −45, which lays it from the tip up and to the right.
    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(6, -3.2);
    wood.lineTo(6, 3.2);
    wood.closeSubpath();
    shape(p, wood, QColor(238, 204, 160), ink, 1);
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(2.2, -1.2);
    lead.lineTo(2.2, 1.2);
    lead.closeSubpath();
    shape(p, lead, ink, QColor(), 0);
    shape(p, rect(QRectF(6, -3.2, 13, 6.4)), QColor(250, 188, 40), ink, 1);
    shape(p, rect(QRectF(19, -3.2, 2, 6.4)), QColor(180, 186, 196), ink, 1);
    shape(p, rect(QRectF(21, -3.2, 3.5, 6.4), 1.2), QColor(236, 120, 132), ink, 1);
    p.restore();
}

void plusBadge(QPainter &p, QPointF centre, qreal radius)
{
    // The white ring sets the badge off from the glyph it covers. With radius 7 the arms reach
    // 3.85 from the centre and are 2.52 thick.
    shape(p, circle(centre, radius), green, Qt::white, 1.5);
    const qreal arm = radius * 0.55;
    p.setPen(pen(Qt::white, radius * 0.36, Qt::FlatCap));
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

void letterA(QPainter &p, const QRectF &r, qreal width)
{
    QPainterPath strokes;
    strokes.moveTo(r.bottomLeft());
    strokes.lineTo(r.center().x(), r.top());
    strokes.lineTo(r.bottomRight());
    // At 64% of the height each leg lies 18% of the width in from its edge (0.5 × 0.36), so the
    // bar's ends fall exactly on the legs.
    const qreal barY = r.top() + r.height() * 0.64;
    const qreal inset = r.width() * 0.5 * 0.36;
    strokes.moveTo(r.left() + inset, barY);
    strokes.lineTo(r.right() - inset, barY);
    p.setBrush(Qt::NoBrush);
    QPen strokePen = pen(ink, width, Qt::FlatCap);
    // The mitre join keeps the apex pointed; the strokes are never filled.
    strokePen.setJoinStyle(Qt::MiterJoin);
    p.setPen(strokePen);
    p.drawPath(strokes);
}

void printerAt(QPainter &p)
{
    // Paper in, then body, then paper out: each later part covers the earlier one's edge. The
    // green dot sits on the body.
    shape(p, rect(QRectF(9, 3, 14, 10)), Qt::white);
    shape(p, rect(QRectF(3, 11, 26, 12), 3), QColor(150, 158, 170));
    shape(p, rect(QRectF(8, 19, 16, 10)), Qt::white);
    textLines(p, 11, 21, 22.5, 26.5);
    shape(p, circle(QPointF(25, 15), 1.4), green, QColor(), 0);
}

void folderBack(QPainter &p)
{
    QPainterPath back;
    // The tab rises at the top left, from x 3 to 12, then steps down to the back's top edge at y
    // 10.
    back.moveTo(3, 7);
    back.lineTo(12, 7);
    back.lineTo(14, 10);
    back.lineTo(27, 10);
    back.lineTo(27, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    shape(p, back, QColor(222, 170, 60));
}

void floppy(QPainter &p, const QRectF &r)
{
    // Every measure is a fraction of r, so save's 24-unit disk and saveAs's 22-unit one share one
    // layout.
    const qreal w = r.width(), h = r.height();
    shape(p, rect(r, 2), QColor(52, 100, 180));
    shape(p, rect(QRectF(r.left() + w * 0.25, r.top(), w * 0.5, h * 0.34)), QColor(200, 206, 214), ink, 1);
    shape(p, rect(QRectF(r.left() + w * 0.55, r.top() + h * 0.06, w * 0.1, h * 0.2)), ink, QColor(), 0);
    shape(p, rect(QRectF(r.left() + w * 0.15, r.top() + h * 0.5, w * 0.7, h * 0.5 - 1.5)), Qt::white, ink, 1);
    textLines(p, r.left() + w * 0.22, r.right() - w * 0.22, r.top() + h * 0.62, r.bottom() - 3, 3);
}

void tag(QPainter &p, const QRectF &r, const QColor &fill)
{
    QPainterPath path;
    // The left end comes to a point 6 units long, with a small ring near it for the hole.
    path.moveTo(r.left() + 6, r.top());
    path.lineTo(r.topRight());
    path.lineTo(r.bottomRight());
    path.lineTo(r.left() + 6, r.bottom());
    path.lineTo(r.left(), r.center().y());
    path.closeSubpath();
    shape(p, path, fill);
    shape(p, circle(QPointF(r.left() + 5.5, r.center().y()), 1.6), Qt::NoBrush, ink, 1);
}

void jack(QPainter &p, QPointF centre, qreal radius)
{
    shape(p, circle(centre, radius), QColor(20, 20, 24), QColor(110, 116, 126), 1.2);
    shape(p, circle(centre, radius * 0.45), QColor(80, 84, 92), QColor(), 0);
}

void jackStrip(QPainter &p)
{
    shape(p, rect(QRectF(1, 9, 30, 14), 2), QColor(214, 218, 224), QColor(150, 156, 166), 1);
}

void keyboard(QPainter &p)
{
    shape(p, rect(QRectF(1, 17, 30, 13), 2), QColor(228, 230, 234), ink, 1);
    for (int row = 0; row < 3; ++row) {
        // Rows are 3.6 apart. The two upper rows have eight keys each, shifted 0.9 per row. The
        // bottom row has keys at x 3 and 25.4, with a space bar from 6.6 to 25 between them.
        const qreal y = 19 + row * 3.6;
        const int keys = row == 2 ? 2 : 8;
        for (int k = 0; k < keys; ++k) {
            const qreal x = row == 2 ? 3 + k * 22.4 : 3 + row * 0.9 + k * 3.3;
            shape(p, rect(QRectF(x, y, 2.6, 2.8), 0.5), Qt::white, QColor(140, 146, 156), 0.4);
        }
        if (row == 2)
            shape(p, rect(QRectF(6.6, y, 18.4, 2.8), 0.5), Qt::white, QColor(140, 146, 156), 0.4);
    }
    // The translucent shadow is drawn first, 1.2 right and down, and the white cap 20 × 13 above
    // the keys is drawn over it. The keyboard glyphs put their mark on this cap.
    shape(p, rect(QRectF(7.2, 2.7, 20, 13), 2.5), QColor(0, 0, 0, 50), QColor(), 0);
    shape(p, rect(QRectF(6, 1.5, 20, 13), 2.5), Qt::white, ink, 1.2);
}

} // namespace

namespace Glyphs {

void file(QPainter &p)
{
    page(p, QRectF(7, 3, 18, 26));
}

void printer(QPainter &p)
{
    printerAt(p);
}

void spacing(QPainter &p)
{
    shape(p, rect(QRectF(3, 7, 26, 11)), Qt::white);
    p.setPen(pen(ink, 1, Qt::FlatCap));
    // The dividers at 9.5, 16 and 22.5 split the 3-to-29 box into four columns 6.5 wide.
    for (qreal x : {9.5, 16.0, 22.5})
        p.drawLine(QPointF(x, 7), QPointF(x, 18));
    p.setPen(pen(ink, 1.2, Qt::FlatCap));
    p.drawLine(QPointF(3, 21), QPointF(3, 29));
    p.drawLine(QPointF(29, 21), QPointF(29, 29));
    // The heads stop 0.8 short of the end markers at x 3 and 29, so they touch rather than cross
    // them.
    doubleArrow(p, QPointF(3.8, 25), QPointF(28.2, 25), blue, 2, 5);
}

void spacingEdit(QPainter &p)
{
    spacing(p);
    pencil(p, QPointF(15, 30), -45, 0.72);
}

void undo(QPainter &p)
{
    // The arc's centre is (18, 18), radius 9. It starts at −70°, below right, and sweeps 160°
    // counter-clockwise to the top at (18, 9). A straight run then goes to (11, 9), under the head
    // whose back is at x 12.
    const QRectF box(9, 9, 18, 18);
    QPainterPath path;
    path.arcMoveTo(box, -70);
    path.arcTo(box, -70, 160);
    path.lineTo(11, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(blue, 3.5, Qt::FlatCap));
    p.drawPath(path);
    arrowHead(p, QPointF(3.5, 9), 180, 8.5, blue);
}

void redo(QPainter &p)
{
    p.save();
    // translate then scale(−1, 1) maps x to 32 − x, so undo's leftward arrow points right in the
    // same square.
    p.translate(32, 0);
    p.scale(-1, 1);
    undo(p);
    p.restore();
}

void palette(QPainter &p)
{
    const QColor colours[] = {{230, 50, 50}, {251, 176, 59}, {252, 238, 33}, {140, 198, 63}, {41, 171, 226}};
    const qreal angles[] = {-50, -25, 0, 25, 50};
    for (int i = 0; i < 5; ++i) {
        p.save();
        // Each swatch is rotated about the pivot (16, 29). Upright it spans y 3 to 24; the ring
        // drawn last covers the pivot.
        p.translate(16, 29);
        p.rotate(angles[i]);
        shape(p, rect(QRectF(-3.6, -26, 7.2, 21), 1.8), colours[i], ink, 1);
        p.restore();
    }
    shape(p, circle(QPointF(16, 29), 2.2), Qt::white, ink, 1);
}

void copy(QPainter &p)
{
    page(p, QRectF(4, 2, 16, 21));
    // The second page is drawn later, so it lies on top of the first.
    page(p, QRectF(12, 9, 16, 21));
}

void paste(QPainter &p)
{
    shape(p, rect(QRectF(5, 5, 22, 25), 2.5), QColor(190, 140, 80));
    shape(p, rect(QRectF(9, 10, 14, 17)), Qt::white, ink, 1);
    textLines(p, 11, 21, 14, 25);
    shape(p, rect(QRectF(11, 2.5, 10, 6), 2), QColor(176, 182, 192));
}

void merge(QPainter &p)
{
    p.setPen(pen(ink, 2.5, Qt::FlatCap));
    p.drawLine(QPointF(2.5, 8), QPointF(2.5, 24));
    p.drawLine(QPointF(29.5, 8), QPointF(29.5, 24));
    p.setPen(pen(ink, 2, Qt::FlatCap));
    p.drawLine(QPointF(16, 6), QPointF(16, 26));
    // The heads stop at 14 and 18, two units short of the centre bar at 16.
    arrow(p, QPointF(5, 16), QPointF(14, 16), blue);
    arrow(p, QPointF(27, 16), QPointF(18, 16), blue);
}

void drawLine(QPainter &p)
{
    shape(p, rect(QRectF(7.5, 3, 3.5, 26)), ink, QColor(), 0);
    pencil(p, QPointF(13, 24), -45, 0.78);
}

void bold(QPainter &p)
{
    QPainterPath b;
    b.moveTo(7, 4);
    b.lineTo(18, 4);
    b.cubicTo(23.5, 4, 25, 7, 25, 9.5);
    b.cubicTo(25, 12, 23.5, 14, 21.5, 15.2);
    b.cubicTo(24.5, 16, 26.5, 18.5, 26.5, 21.5);
    b.cubicTo(26.5, 25.5, 23.5, 28, 19, 28);
    b.lineTo(7, 28);
    b.closeSubpath();
    b.moveTo(13, 8.5);
    b.lineTo(17, 8.5);
    b.cubicTo(19, 8.5, 19.8, 9.5, 19.8, 10.8);
    b.cubicTo(19.8, 12.2, 19, 13.2, 17, 13.2);
    b.lineTo(13, 13.2);
    b.closeSubpath();
    b.moveTo(13, 17.5);
    b.lineTo(18, 17.5);
    b.cubicTo(20.3, 17.5, 21.2, 18.8, 21.2, 20.6);
    b.cubicTo(21.2, 22.5, 20.3, 23.6, 18, 23.6);
    b.lineTo(13, 23.6);
    b.closeSubpath();
    // Odd-even filling turns the two inner loops into holes, the counters of the B.
    b.setFillRule(Qt::OddEvenFill);
    p.fillPath(b, ink);
}

void fontBigger(QPainter &p)
{
    letterA(p, QRectF(2, 6, 18, 22), 3.8);
    arrow(p, QPointF(26, 28), QPointF(26, 3), blue, 3.2, 8);
}

void fontSmaller(QPainter &p)
{
    // fontBigger's large A is paired with an upward arrow; this smaller A, with its top at y 14,
    // is paired with a downward one.
    letterA(p, QRectF(3, 14, 13, 14), 3.2);
    arrow(p, QPointF(25, 3), QPointF(25, 28), blue, 3.2, 8);
}

void help(QPainter &p)
{
    shape(p, circle(QPointF(16, 16), 14.5), blue, QColor(), 0);
    QPainterPath mark;
    mark.moveTo(10.5, 12);
    mark.cubicTo(10.5, 5.5, 21.5, 5.5, 21.5, 12);
    mark.cubicTo(21.5, 16, 16, 16, 16, 20);
    mark.lineTo(16, 21);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(Qt::white, 3.6, Qt::FlatCap));
    p.drawPath(mark);
    shape(p, circle(QPointF(16, 25.5), 2.3), Qt::white, QColor(), 0);
}

void check(QPainter &p)
{
    QPainterPath mark;
    mark.moveTo(5, 17);
    mark.lineTo(12.5, 24.5);
    mark.lineTo(27, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(green, 5));
    p.drawPath(mark);
}

void add(QPainter &p)
{
    p.setPen(pen(green, 5.5));
    p.drawLine(QPointF(16, 5), QPointF(16, 27));
    p.drawLine(QPointF(5, 16), QPointF(27, 16));
}

void refresh(QPainter &p)
{
    // Two 130° arcs start 180° apart, leaving a 50° gap after each for its head.
    arcArrow(p, QPointF(16, 16), 10, 20, 130, blue, 3.2);
    arcArrow(p, QPointF(16, 16), 10, 200, 130, blue, 3.2);
}

void insert(QPainter &p)
{
    QPainterPath bracket;
    bracket.moveTo(14, 6);
    bracket.lineTo(27, 6);
    bracket.lineTo(27, 26);
    bracket.lineTo(14, 26);
    p.setBrush(Qt::NoBrush);
    QPen bracketPen = pen(ink, 3, Qt::FlatCap);
    // Mitre joins keep the bracket's corners square. The arrow enters from the open left side and
    // ends at x 22 inside it.
    bracketPen.setJoinStyle(Qt::MiterJoin);
    p.setPen(bracketPen);
    p.drawPath(bracket);
    arrow(p, QPointF(3, 16), QPointF(22, 16), green, 3.5, 8);
}

void edit(QPainter &p)
{
    // At scale 1.12 the pencil is 27.4 units long, so from (4, 28) it reaches about (23.4, 8.6).
    pencil(p, QPointF(4, 28), -45, 1.12);
}

void copyLabel(QPainter &p)
{
    tag(p, QRectF(3, 4, 22, 12), QColor(255, 232, 150));
    tag(p, QRectF(8, 15, 22, 12), Qt::white);
}

void newDocument(QPainter &p)
{
    page(p, QRectF(6, 2, 18, 26));
    plusBadge(p, QPointF(23, 23), 7);
}

void open(QPainter &p)
{
    folderBack(p);
    QPainterPath flap;
    flap.moveTo(8, 15);
    flap.lineTo(31, 15);
    flap.lineTo(27, 27);
    flap.lineTo(3, 27);
    flap.closeSubpath();
    shape(p, flap, QColor(250, 208, 100));
}

void openRecent(QPainter &p)
{
    folderBack(p);
    shape(p, rect(QRectF(3, 13, 24, 14)), QColor(250, 208, 100));
    shape(p, circle(QPointF(23, 22), 7.5), Qt::white);
    p.setPen(pen(ink, 1.7));
    p.drawLine(QPointF(23, 22), QPointF(23, 17));
    p.drawLine(QPointF(23, 22), QPointF(26.5, 22));
}

void save(QPainter &p)
{
    floppy(p, QRectF(4, 4, 24, 24));
}

void saveAs(QPainter &p)
{
    floppy(p, QRectF(2, 2, 22, 22));
    pencil(p, QPointF(14, 30), -45, 0.72);
}

void exit(QPainter &p)
{
    shape(p, rect(QRectF(5, 3, 14, 26)), QColor(230, 232, 236), ink, 2);
    QPainterPath leaf;
    leaf.moveTo(5, 3);
    leaf.lineTo(13, 6);
    leaf.lineTo(13, 31);
    leaf.lineTo(5, 29);
    leaf.closeSubpath();
    shape(p, leaf, QColor(160, 108, 64), ink, 1.2);
    arrow(p, QPointF(15, 16), QPointF(30.5, 16), red, 3.5, 8);
}

void closeBox(QPainter &p)
{
    shape(p, rect(QRectF(1.5, 1.5, 29, 29), 4), Qt::white, QColor(100, 104, 112), 2.5);
    p.setPen(pen(ink, 4.5));
    p.drawLine(QPointF(9.5, 9.5), QPointF(22.5, 22.5));
    p.drawLine(QPointF(22.5, 9.5), QPointF(9.5, 22.5));
}

void height(QPainter &p)
{
    shape(p, rect(QRectF(14, 5, 15, 22)), Qt::white);
    // With step 4 the rules fall at y 11, 15 and 19.
    textLines(p, 17, 26, 11, 22, 4);
    doubleArrow(p, QPointF(7, 3), QPointF(7, 29), blue);
}

void width(QPainter &p)
{
    doubleArrow(p, QPointF(3, 8), QPointF(29, 8), blue);
    jack(p, QPointF(8, 22), 5.5);
    jack(p, QPointF(24, 22), 5.5);
}

void points(QPainter &p)
{
    jackStrip(p);
    // Five jacks 5.6 apart, centred from x 4.8 to 27.2, fit the strip from x 1 to 31.
    for (int i = 0; i < 5; ++i)
        jack(p, QPointF(4.8 + i * 5.6, 16), 2.4);
}

void groups(QPainter &p)
{
    // Two groups of jacks with the space between them marked.
    for (qreal left : {1.0, 21.0}) {
        shape(p, rect(QRectF(left, 9, 10, 14), 2), QColor(214, 218, 224), QColor(150, 156, 166), 1);
        jack(p, QPointF(left + 5, 12.8), 2.3);
        jack(p, QPointF(left + 5, 19.2), 2.3);
    }
    // The strips end at x 11 and begin at 21; the arrow's ends at 11.8 and 20.2 stay just inside
    // that gap.
    doubleArrow(p, QPointF(11.8, 16), QPointF(20.2, 16), blue, 2, 3.4);
}

void printingTop(QPainter &p)
{
    shape(p, rect(QRectF(7, 2, 18, 28)), Qt::white);
    QPen margin = pen(blue, 1.2, Qt::FlatCap);
    // The dashed rule marks the margin, and the arrow runs from the page's top edge down to it.
    margin.setDashPattern({2, 1.5});
    p.setPen(margin);
    p.drawLine(QPointF(8, 11.5), QPointF(24, 11.5));
    arrow(p, QPointF(16, 2.8), QPointF(16, 11), blue, 2.5, 5);
    textLines(p, 10, 22, 15, 27);
}

void printingBottom(QPainter &p)
{
    p.save();
    // translate then scale(1, −1) maps y to 32 − y, so the margin and arrow move to the page's
    // bottom.
    p.translate(0, 32);
    p.scale(1, -1);
    printingTop(p);
    p.restore();
}

void patchbayRack(QPainter &p)
{
    shape(p, rect(QRectF(1, 6, 30, 20), 2), QColor(58, 62, 70));
    for (qreal y : {12.0, 20.0})
        for (int i = 0; i < 5; ++i)
            shape(p, circle(QPointF(6 + i * 5, y), 1.9), Qt::white, QColor(), 0);
}

void presets(QPainter &p)
{
    const QColor fills[] = {{252, 238, 33}, {140, 198, 63}, {41, 171, 226}};
    // Each bar is 3 narrower and 1.5 further right than the one above, so all three stay centred
    // on x 16.
    for (int i = 0; i < 3; ++i)
        shape(p, rect(QRectF(3 + i * 1.5, 3.5 + i * 8.5, 26 - i * 3, 7), 1.2), fills[i], ink, 1.3);
}

void builtInTypes(QPainter &p)
{
    shape(p, rect(QRectF(2, 3, 28, 20), 2), QColor(44, 52, 64), QColor(), 0);
    shape(p, rect(QRectF(4.5, 5.5, 23, 15)), QColor(90, 160, 230), QColor(), 0);
    shape(p, rect(QRectF(7, 10, 18, 5.5)), Qt::white, ink, 0.8);
    p.setPen(pen(ink, 0.8, Qt::FlatCap));
    for (qreal x : {11.5, 16.0, 20.5})
        p.drawLine(QPointF(x, 10), QPointF(x, 15.5));
    QPainterPath stand;
    stand.moveTo(13, 23);
    stand.lineTo(19, 23);
    stand.lineTo(21, 28);
    stand.lineTo(11, 28);
    stand.closeSubpath();
    shape(p, stand, QColor(120, 128, 140), QColor(), 0);
    shape(p, rect(QRectF(8, 27.5, 16, 2.5), 1), QColor(44, 52, 64), QColor(), 0);
}

void userAdd(QPainter &p)
{
    const QColor person(90, 140, 210);
    shape(p, circle(QPointF(13, 9), 5.5), person, ink, 1.2);
    QPainterPath body;
    body.moveTo(2, 29);
    body.cubicTo(2, 17.5, 24, 17.5, 24, 29);
    body.closeSubpath();
    shape(p, body, person, ink, 1.2);
    plusBadge(p, QPointF(25, 23), 6.5);
}

void fontChoice(QPainter &p)
{
    letterA(p, QRectF(2, 4, 17, 24), 3.8);
    arrow(p, QPointF(19, 20), QPointF(31, 20), green, 3.2, 7);
}

void fontSize(QPainter &p)
{
    letterA(p, QRectF(1.5, 3, 17, 25), 3.8);
    // Both letters end at y 28 (3 + 25 and 14 + 14), so they share a baseline.
    letterA(p, QRectF(20.5, 14, 10, 14), 2.6);
}

void printAlign(QPainter &p)
{
    shape(p, rect(QRectF(4, 2, 24, 28)), Qt::white);
    p.setPen(pen(ink, 2, Qt::FlatCap));
    for (qreal y : {12.5, 16.0, 19.5})
        p.drawLine(QPointF(9, y), QPointF(23, y));
    // The arrows come in from the page's top and bottom edges toward the three lines in the
    // middle.
    arrow(p, QPointF(16, 2.5), QPointF(16, 9.5), blue, 2, 4.5);
    arrow(p, QPointF(16, 29.5), QPointF(16, 22.5), blue, 2, 4.5);
}

void pageSetup(QPainter &p)
{
    shape(p, rect(QRectF(6, 2, 20, 28)), Qt::white);
    QPen margin = pen(blue, 1.1, Qt::FlatCap);
    margin.setDashPattern({2, 1.5});
    p.setPen(margin);
    p.setBrush(Qt::NoBrush);
    // The dashed rectangle is the margin, drawn unfilled; the rules stay inside it.
    p.drawRect(QRectF(9.5, 5.5, 13, 21));
    textLines(p, 11.5, 20.5, 9, 23);
}

void keyboardCtrl(QPainter &p)
{
    keyboard(p);
    // "Ctrl" in strokes, 6 units high.
    p.save();
    // The translation puts the 12.5 × 6 letters at x 9.7 to 22.2 and y 5 to 11, on the cap that
    // spans x 6 to 26. The C is a 260° arc open on the right, followed by t, r and l strokes.
    p.translate(9.7, 5);
    QPainterPath letters;
    const QRectF c(0, 0, 4, 6);
    letters.arcMoveTo(c, 50);
    letters.arcTo(c, 50, 260);
    letters.moveTo(6, 0.6);
    letters.lineTo(6, 5);
    letters.quadTo(6, 6, 7.3, 6);
    letters.moveTo(5, 2.2);
    letters.lineTo(7.4, 2.2);
    letters.moveTo(8.9, 2.2);
    letters.lineTo(8.9, 6);
    letters.moveTo(8.9, 3.8);
    letters.quadTo(9.4, 2.2, 11.1, 2.2);
    letters.moveTo(12.5, 0);
    letters.lineTo(12.5, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(ink, 1.1));
    p.drawPath(letters);
    p.restore();
}

void keyboardCommand(QPainter &p)
{
    keyboard(p);
    // The looped square: a square whose sides run on into a loop at each corner.
    const QPointF centre(16, 8);
    const qreal a = 2.1, r = 1.7;
    QPainterPath mark;
    // Each sx adds one vertical and one horizontal side, each running out to ±(a + r). That end is
    // the nearest point of the loop centred at (±(a + r), ±(a + r)), so every side ends on a loop.
    // The inner sy loop adds all four loops once.
    for (int sx : {-1, 1}) {
        mark.moveTo(centre.x() + sx * a, centre.y() - a - r);
        mark.lineTo(centre.x() + sx * a, centre.y() + a + r);
        mark.moveTo(centre.x() - a - r, centre.y() + sx * a);
        mark.lineTo(centre.x() + a + r, centre.y() + sx * a);
        for (int sy : {-1, 1})
            mark.addEllipse(QPointF(centre.x() + sx * (a + r), centre.y() + sy * (a + r)), r, r);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(ink, 1));
    p.drawPath(mark);
}

} // namespace Glyphs
