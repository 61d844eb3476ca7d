#pragma once

class QPainter;

// One glyph per button or icon, drawn as paths in a 32 x 32 design box, so the
// pictures come out the same on every machine.
namespace Glyphs {
void file(QPainter &p);
void printer(QPainter &p);
void spacing(QPainter &p);
void spacingEdit(QPainter &p);
void undo(QPainter &p);
void redo(QPainter &p);
void palette(QPainter &p);
void copy(QPainter &p);
void paste(QPainter &p);
void merge(QPainter &p);
void drawLine(QPainter &p);
void bold(QPainter &p);
void fontBigger(QPainter &p);
void fontSmaller(QPainter &p);
void help(QPainter &p);
void check(QPainter &p);
void add(QPainter &p);
void refresh(QPainter &p);
void insert(QPainter &p);
void edit(QPainter &p);
void copyLabel(QPainter &p);
void newDocument(QPainter &p);
void open(QPainter &p);
void openRecent(QPainter &p);
void save(QPainter &p);
void saveAs(QPainter &p);
void exit(QPainter &p);
void closeBox(QPainter &p);
void height(QPainter &p);
void width(QPainter &p);
void points(QPainter &p);
void groups(QPainter &p);
void printingTop(QPainter &p);
void printingBottom(QPainter &p);
void patchbayRack(QPainter &p);
void presets(QPainter &p);
void builtInTypes(QPainter &p);
void userAdd(QPainter &p);
void fontChoice(QPainter &p);
void fontSize(QPainter &p);
void printAlign(QPainter &p);
void pageSetup(QPainter &p);
void keyboardCtrl(QPainter &p);
void keyboardCommand(QPainter &p);
} // namespace Glyphs
