#include "PictureTable.h"

#include "Backdrops.h"
#include "Glyphs.h"

namespace {

enum Looks { OverDown = 0, OverOnly = 1, WithDisabled = 2 };

struct SetRow {
    const char *name;
    Style style;
    GlyphFn glyph;
    QColor colour;
    Looks looks;
};

struct SingleRow {
    const char *name;
    const char *file; // nullptr: the name followed by ".png"
    QSize size;
    GlyphFn glyph;    // a bare icon ...
    WholeFn whole;    // ... or a whole picture
};

QSize sizeOf(Style style)
{
    switch (style) {
    case Style::Mini: return {25, 25};
    case Style::Small: return {58, 25};
    case Style::Menu: return {180, 40};
    default: return {50, 40};
    }
}

const SetRow sets[] = {
    {"ButtonFile", Style::Tool, Glyphs::file, {}, OverDown},
    {"ButtonPrinter", Style::Tool, Glyphs::printer, {}, OverDown},
    {"ButtonCombo", Style::Tool, Glyphs::spacing, {}, OverDown},
    {"ButtonUndo", Style::Tool, Glyphs::undo, {}, WithDisabled},
    {"ButtonRedo", Style::Tool, Glyphs::redo, {}, WithDisabled},
    {"ButtonColor", Style::Tool, Glyphs::palette, {}, OverDown},
    {"ButtonCopy", Style::Tool, Glyphs::copy, {}, OverDown},
    {"ButtonPaste", Style::Tool, Glyphs::paste, {}, OverDown},
    {"ButtonCenter", Style::Tool, Glyphs::merge, {}, WithDisabled},
    {"ButtonLine", Style::Tool, Glyphs::drawLine, {}, WithDisabled},
    {"ButtonBold", Style::Tool, Glyphs::bold, {}, WithDisabled},
    {"MenuEditFontBigger", Style::Mini, Glyphs::fontBigger, {}, OverDown},
    {"MenuEditFontSmaller", Style::Mini, Glyphs::fontSmaller, {}, OverDown},
    {"MenuHelp", Style::Mini, Glyphs::help, {}, OverDown},
    {"ButtonWhite", Style::Swatch, nullptr, QColor(255, 255, 255), OverDown},
    {"ButtonYellow", Style::Swatch, nullptr, QColor(252, 238, 33), OverDown},
    {"ButtonOrange", Style::Swatch, nullptr, QColor(251, 176, 59), OverDown},
    {"ButtonGreen", Style::Swatch, nullptr, QColor(140, 198, 63), OverDown},
    {"ButtonBlue", Style::Swatch, nullptr, QColor(41, 171, 226), OverDown},
    {"ButtonPurple", Style::Swatch, nullptr, QColor(128, 128, 192), OverDown},
    {"ButtonRed", Style::Swatch, nullptr, QColor(255, 0, 0), OverDown},
    {"SmallButtonCheck", Style::Small, Glyphs::check, {}, OverDown},
    {"SmallButtonAdd", Style::Small, Glyphs::add, {}, OverDown},
    {"SmallButtonRefresh", Style::Small, Glyphs::refresh, {}, OverDown},
    {"SmallButtonInsert", Style::Small, Glyphs::insert, {}, OverDown},
    {"SmallButtonEdit", Style::Small, Glyphs::edit, {}, OverDown},
    {"SmallButtonCopyLabel", Style::Small, Glyphs::copyLabel, {}, OverDown},
    {"MenuNew", Style::Menu, Glyphs::newDocument, {}, OverDown},
    {"MenuOpen", Style::Menu, Glyphs::open, {}, OverDown},
    {"MenuOpenRecent", Style::Menu, Glyphs::openRecent, {}, OverOnly},
    {"MenuSave", Style::Menu, Glyphs::save, {}, OverDown},
    {"MenuSaveAs", Style::Menu, Glyphs::saveAs, {}, OverDown},
    {"MenuExit", Style::Menu, Glyphs::exit, {}, OverDown},
    {"MenuPrint", Style::Menu, Glyphs::printer, {}, OverDown},
};

const SingleRow singles[] = {
    {"Patchbay", nullptr, {1920, 303}, nullptr, Backdrops::patchbay},
    {"ToolbarBackground", nullptr, {1920, 80}, nullptr, Backdrops::toolbar},
    {"MainBackground3", nullptr, {1920, 1200}, nullptr, Backdrops::window},
    {"transparentpixel", nullptr, {1, 1}, nullptr, Backdrops::transparent},
    {"backgroundGradient", nullptr, {1920, 600}, nullptr, Backdrops::patchbay},
    {"SplashS4", "Splash-(S4).png", {668, 349}, nullptr, Backdrops::splash},
    {"OmbixBlack", "Ombix-Black.png", {75, 75}, nullptr, Backdrops::logo},
    {"x", nullptr, {12, 12}, Glyphs::closeBox, nullptr},
    {"Height", nullptr, {30, 30}, Glyphs::height, nullptr},
    {"Width", nullptr, {30, 30}, Glyphs::width, nullptr},
    {"Points", nullptr, {30, 30}, Glyphs::points, nullptr},
    {"Groups", nullptr, {30, 30}, Glyphs::groups, nullptr},
    {"PrintingTop", "Printing-Top.png", {30, 30}, Glyphs::printingTop, nullptr},
    {"PrintingBottom", "Printing-Bottom.png", {30, 30}, Glyphs::printingBottom, nullptr},
    {"combo_boxes", "combo_boxes1.png", {32, 32}, Glyphs::spacing, nullptr},
    {"select_by_color", nullptr, {32, 32}, Glyphs::palette, nullptr},
    {"database_cleanup", nullptr, {19, 18}, Glyphs::patchbayRack, nullptr},
    {"odbs_database", nullptr, {19, 18}, Glyphs::presets, nullptr},
    {"computer_edit", nullptr, {19, 18}, Glyphs::builtInTypes, nullptr},
    {"user_add", nullptr, {19, 18}, Glyphs::userAdd, nullptr},
    {"font_go", nullptr, {19, 18}, Glyphs::fontChoice, nullptr},
    {"font_subscript", nullptr, {19, 18}, Glyphs::fontSize, nullptr},
    {"MenuPrintAlign", nullptr, {50, 40}, Glyphs::printAlign, nullptr},
    {"MenuPageSetp", nullptr, {50, 40}, Glyphs::pageSetup, nullptr},
    {"color_swatch", nullptr, {32, 32}, Glyphs::palette, nullptr},
    {"page_copy", nullptr, {32, 32}, Glyphs::copy, nullptr},
    {"page_paste", nullptr, {32, 32}, Glyphs::paste, nullptr},
    {"shape_align_center", nullptr, {32, 32}, Glyphs::merge, nullptr},
    {"draw_line", nullptr, {32, 32}, Glyphs::drawLine, nullptr},
    {"text_bold", nullptr, {32, 32}, Glyphs::bold, nullptr},
    {"combo_box_edit", nullptr, {32, 32}, Glyphs::spacingEdit, nullptr},
    {"undo", nullptr, {32, 32}, Glyphs::undo, nullptr},
    {"redo", nullptr, {32, 32}, Glyphs::redo, nullptr},
    {"win", nullptr, {67, 67}, Glyphs::keyboardCtrl, nullptr},
    {"osx", nullptr, {67, 67}, Glyphs::keyboardCommand, nullptr},
};

// The help button's pictures are looked up under their bare names.
QString fileNameOf(const QString &constant)
{
    if (constant.startsWith(QLatin1String("MenuHelp")))
        return constant;
    return constant + QLatin1String(".png");
}

} // namespace

QList<PictureEntry> pictureTable()
{
    QList<PictureEntry> table;
    for (const SetRow &row : sets) {
        QList<std::pair<QString, State>> looks{{QString(), State::Normal}, {QStringLiteral("Over"), State::Over}};
        if (row.looks != OverOnly)
            looks.append({QStringLiteral("Down"), State::Down});
        if (row.looks == WithDisabled)
            looks.append({QStringLiteral("Disabled"), State::Disabled});
        for (const auto &[suffix, state] : looks) {
            const QString constant = QLatin1String(row.name) + suffix;
            table.append({constant, fileNameOf(constant), sizeOf(row.style), row.style, state, row.glyph,
                          row.colour, nullptr});
        }
    }
    for (const SingleRow &row : singles) {
        const QString constant = QLatin1String(row.name);
        const QString file = row.file ? QLatin1String(row.file) : fileNameOf(constant);
        table.append({constant, file, row.size, row.whole ? Style::Whole : Style::Icon, State::Normal, row.glyph,
                      {}, row.whole});
    }
    return table;
}
