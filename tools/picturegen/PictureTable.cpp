/*
 * Builds the list of pictures to draw by walking the program's picture list and matching each
 * constant against two row tables: rows that are whole constants, then button rows whose looks are
 * named by a suffix on the constant. Single rows are tried first, so a constant that could match
 * both takes the single row. Every row that gets matched is recorded in one set. After the walk,
 * each row never matched and each constant with no match is reported as a problem, and unmatched
 * constants are left out of the table.
 */
#include "PictureTable.h"

#include "AppIcon.h"
#include "Backdrops.h"
#include "Glyphs.h"

// The program's own list of picture constants, file names and sizes.
#include "editor/pictures/PictureList.h"

#include <QSet>

namespace {

// A button drawn in several looks: the constants are its name followed by
// nothing, "Over", "Down" or "Disabled", as the program's list has them.
struct SetRow {
    // The button's base constant, with no look suffix; lookOf matches it against the constant with
    // its suffix removed.
    const char *name;
    Style style;
    // Null for Swatch rows, which are drawn from colour instead.
    GlyphFn glyph;
    // Left default, an invalid colour, on every row that is not a swatch.
    QColor colour;
};

// A picture of its own: a bare icon or a whole picture.
struct SingleRow {
    const char *name;
    // In each row shown exactly one of glyph and whole is set, and pictureTable picks Style::Whole
    // whenever whole is non-null.
    GlyphFn glyph; // a bare icon ...
    WholeFn whole; // ... or a whole picture
};

// Searched linearly by lookOf, so the first row with a matching name wins. A glyph may serve
// several rows, as printer does for ButtonPrinter and MenuPrint.
const SetRow sets[] = {
    {"ButtonFile", Style::Tool, Glyphs::file, {}},
    {"ButtonPrinter", Style::Tool, Glyphs::printer, {}},
    {"ButtonCombo", Style::Tool, Glyphs::spacing, {}},
    {"ButtonUndo", Style::Tool, Glyphs::undo, {}},
    {"ButtonRedo", Style::Tool, Glyphs::redo, {}},
    {"ButtonColor", Style::Tool, Glyphs::palette, {}},
    {"ButtonCopy", Style::Tool, Glyphs::copy, {}},
    {"ButtonPaste", Style::Tool, Glyphs::paste, {}},
    {"ButtonCenter", Style::Tool, Glyphs::merge, {}},
    {"ButtonLine", Style::Tool, Glyphs::drawLine, {}},
    {"ButtonBold", Style::Tool, Glyphs::bold, {}},
    {"MenuEditFontBigger", Style::Mini, Glyphs::fontBigger, {}},
    {"MenuEditFontSmaller", Style::Mini, Glyphs::fontSmaller, {}},
    {"MenuHelp", Style::Mini, Glyphs::help, {}},
    {"ButtonWhite", Style::Swatch, nullptr, QColor(255, 255, 255)},
    {"ButtonYellow", Style::Swatch, nullptr, QColor(252, 238, 33)},
    {"ButtonOrange", Style::Swatch, nullptr, QColor(251, 176, 59)},
    {"ButtonGreen", Style::Swatch, nullptr, QColor(140, 198, 63)},
    {"ButtonBlue", Style::Swatch, nullptr, QColor(41, 171, 226)},
    {"ButtonPurple", Style::Swatch, nullptr, QColor(128, 128, 192)},
    {"ButtonRed", Style::Swatch, nullptr, QColor(255, 0, 0)},
    {"SmallButtonCheck", Style::Small, Glyphs::check, {}},
    {"SmallButtonAdd", Style::Small, Glyphs::add, {}},
    {"SmallButtonRefresh", Style::Small, Glyphs::refresh, {}},
    {"SmallButtonInsert", Style::Small, Glyphs::insert, {}},
    {"SmallButtonEdit", Style::Small, Glyphs::edit, {}},
    {"SmallButtonCopyLabel", Style::Small, Glyphs::copyLabel, {}},
    {"MenuNew", Style::Menu, Glyphs::newDocument, {}},
    {"MenuOpen", Style::Menu, Glyphs::open, {}},
    {"MenuOpenRecent", Style::Menu, Glyphs::openRecent, {}},
    {"MenuSave", Style::Menu, Glyphs::save, {}},
    {"MenuSaveAs", Style::Menu, Glyphs::saveAs, {}},
    {"MenuExit", Style::Menu, Glyphs::exit, {}},
    {"MenuPrint", Style::Menu, Glyphs::printer, {}},
};

// One routine can back several rows, such as AppIcon::draw for four icon sizes, because the size
// each is drawn at comes from the picture list and not from the row.
const SingleRow singles[] = {
    {"Patchbay", nullptr, Backdrops::patchbay},
    {"ToolbarBackground", nullptr, Backdrops::toolbar},
    {"MainBackground3", nullptr, Backdrops::window},
    {"transparentpixel", nullptr, Backdrops::transparent},
    {"backgroundGradient", nullptr, Backdrops::patchbay},
    {"SplashS4", nullptr, Backdrops::splash},
    {"OmbixBlack", nullptr, Backdrops::logo},
    {"x", Glyphs::closeBox, nullptr},
    {"Height", Glyphs::height, nullptr},
    {"Width", Glyphs::width, nullptr},
    {"Points", Glyphs::points, nullptr},
    {"Groups", Glyphs::groups, nullptr},
    {"PrintingTop", Glyphs::printingTop, nullptr},
    {"PrintingBottom", Glyphs::printingBottom, nullptr},
    {"combo_boxes", Glyphs::spacing, nullptr},
    {"select_by_color", Glyphs::palette, nullptr},
    {"database_cleanup", Glyphs::patchbayRack, nullptr},
    {"odbs_database", Glyphs::presets, nullptr},
    {"computer_edit", Glyphs::builtInTypes, nullptr},
    {"user_add", Glyphs::userAdd, nullptr},
    {"font_go", Glyphs::fontChoice, nullptr},
    {"font_subscript", Glyphs::fontSize, nullptr},
    {"MenuPrintAlign", Glyphs::printAlign, nullptr},
    {"MenuPageSetp", Glyphs::pageSetup, nullptr},
    {"color_swatch", Glyphs::palette, nullptr},
    {"page_copy", Glyphs::copy, nullptr},
    {"page_paste", Glyphs::paste, nullptr},
    {"shape_align_center", Glyphs::merge, nullptr},
    {"draw_line", Glyphs::drawLine, nullptr},
    {"text_bold", Glyphs::bold, nullptr},
    {"combo_box_edit", Glyphs::spacingEdit, nullptr},
    {"undo", Glyphs::undo, nullptr},
    {"redo", Glyphs::redo, nullptr},
    {"win", Glyphs::keyboardCtrl, nullptr},
    {"osx", Glyphs::keyboardCommand, nullptr},
    {"OmbixIcon16", nullptr, AppIcon::draw},
    {"OmbixIcon32", nullptr, AppIcon::draw},
    {"OmbixIcon48", nullptr, AppIcon::draw},
    {"OmbixIcon64", nullptr, AppIcon::draw},
};

struct ListedPicture {
    const char *constant;
    const char *file;
    int width;
    int height;
};

// OMBIX_PICTURE_CONSTANTS expands this macro once per listed picture. #constant turns the
// identifier into the string matched against row names, and the trailing comma makes the
// expansions one initializer list.
#define OMBIX_LISTED_PICTURE(constant, file, width, height) ListedPicture{#constant, file, width, height},
const ListedPicture listed[] = {OMBIX_PICTURE_CONSTANTS(OMBIX_LISTED_PICTURE)};
#undef OMBIX_LISTED_PICTURE

// Exact, case-sensitive comparison; returns nullptr when no row has the name.
const SingleRow *singleNamed(const QString &name)
{
    for (const SingleRow &row : singles)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// The button a constant is a look of, and which look: "ButtonUndoDisabled" is
// the disabled look of "ButtonUndo".
std::pair<const SetRow *, State> lookOf(const QString &name)
{
    // The empty suffix must come last: every name ends with it, so a name is first tried as a look
    // with a real suffix. "ButtonUndoDisabled" gives base "ButtonUndo" and State::Disabled, while
    // "ButtonUndo" itself only matches through "" and gets State::Normal.
    static const std::pair<QLatin1String, State> suffixes[] = {{QLatin1String("Disabled"), State::Disabled},
                                                               {QLatin1String("Over"), State::Over},
                                                               {QLatin1String("Down"), State::Down},
                                                               {QLatin1String(""), State::Normal}};
    for (const auto &[suffix, state] : suffixes) {
        // If a suffix fits but the base names no row, the loop goes on to later suffixes, ending
        // with the whole name tried as a Normal look.
        if (!name.endsWith(suffix))
            continue;
        // chopped removes suffix.size() characters from the end, so the empty suffix leaves the
        // name whole.
        const QStringView base = QStringView(name).chopped(suffix.size());
        for (const SetRow &row : sets)
            if (base == QLatin1String(row.name))
                return {&row, state};
    }
    // The state is meaningless here, because callers test only the row pointer.
    return {nullptr, State::Normal};
}

} // namespace

// problems is dereferenced whenever a constant or row goes unmatched, so it has to point at a real
// list.
QList<PictureEntry> pictureTable(QStringList *problems)
{
    QList<PictureEntry> table;
    // Holds pointers to both row types at once; rows in the two arrays never share an address.
    QSet<const void *> used;
    for (const ListedPicture &picture : listed) {
        PictureEntry entry;
        entry.constant = QLatin1String(picture.constant);
        entry.file = QLatin1String(picture.file);
        entry.size = QSize(picture.width, picture.height);
        if (const SingleRow *single = singleNamed(entry.constant)) {
            entry.style = single->whole ? Style::Whole : Style::Icon;
            entry.glyph = single->glyph;
            entry.whole = single->whole;
            used.insert(single);
        } else if (const auto [set, state] = lookOf(entry.constant); set) {
            entry.style = set->style;
            entry.state = state;
            entry.glyph = set->glyph;
            entry.colour = set->colour;
            used.insert(set);
        } else {
            problems->append(QStringLiteral("no drawing for the picture constant %1").arg(entry.constant));
            // The entry is dropped, so the table is only complete when problems stays empty.
            continue;
        }
        table.append(entry);
    }
    // A button row counts as used when any one of its looks appears in the list.
    for (const SetRow &row : sets)
        if (!used.contains(&row))
            problems->append(QStringLiteral("a drawing for %1, which no picture constant uses").arg(row.name));
    for (const SingleRow &row : singles)
        if (!used.contains(&row))
            problems->append(QStringLiteral("a drawing for %1, which no picture constant uses").arg(row.name));
    return table;
}
