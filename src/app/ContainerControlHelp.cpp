/*
 * Builds the help window's page in code. Layout sizes the panel, three routines make its boxes,
 * icons and labels, and paintEvent draws the backdrop behind them. Local helpers make each kind of
 * control, then name it, colour it and place it with setEditorGeometry. A box is passed as the
 * parent of what lies on it, so each box is made first. Small functions build the text of the
 * shortcut lists, the about box and the licence. No signal is connected here; each control is
 * filled once, when it is made.
 */
#include "ContainerControlHelp.h"

#include "core/Version.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/EditorGeometry.h"
#include "editor/form/FormControls.h"
#include "editor/pictures/PictureConstants.h"
#include "platform/LabelFont.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStringList>

namespace {

// Fill of the four large boxes. It is also the licence field's background and its inactive
// highlight, so the field blends into its box.
const QColor BoxColour(65, 107, 141);
// Fill and border of the two icon strips in the legend.
const QColor StripColour(242, 242, 242);
const QColor StripBorderColour(120, 120, 120);
// Text colour of every label made by label(); the same light grey as the strip fill.
const QColor LabelTextColour(242, 242, 242);

// A filled rectangle, with or without a 1-pixel border.
class Box : public QWidget {
public:
    Box(QWidget *parent, const QColor &fill, const QColor &border) : QWidget(parent), m_fill(fill), m_border(border)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_fill);
        // A default-constructed QColor is invalid, so a Box made without a border argument paints
        // only its fill.
        if (m_border.isValid()) {
            p.setPen(m_border);
            // With a 1-pixel pen, drawRect covers one pixel beyond the rectangle's right and
            // bottom edges. Shrinking the rectangle keeps the outline inside the widget: a 60×369
            // strip gets its outline from (0,0) to (59,368).
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor m_fill;
    QColor m_border;
};

// Makes a Box, gives it an object name so it can be found by name, and places it. The default
// border {} is an invalid colour, which means no border.
QWidget *box(QWidget *parent, const char *name, const QRect &at, const QColor &fill, const QColor &border = {})
{
    auto *b = new Box(parent, fill, border);
    b->setObjectName(QLatin1String(name));
    setEditorGeometry(b, at);
    return b;
}

// A label of the page: bold, light text, wrapped, plain text (runs of
// blanks kept), transparent. The page's widths were laid out for text of
// Arial's widths: the desktop's own font, often wider, would wrap the
// legend's lines and push the shortcut lists out of their boxes.
QLabel *label(QWidget *parent, const char *name, const QRect &at, const QString &text, int size = 11,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    // The size is 11 unless the caller passes one; the about text passes 13.
    LabelFont font;
    font.name = QStringLiteral("Arial");
    font.size = size;
    font.bold = true;
    l->setFont(font.toQFont());
    FormControls::setColours(l, QColor(), LabelTextColour);
    l->setAlignment(alignment);
    l->setWordWrap(true);
    // Unlike the licence field, the labels cannot be selected or clicked.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    setEditorGeometry(l, at);
    return l;
}

// A thin pass-through to FormControls::icon. Only some legend icons pass a help tag, such as "User
// Spacing"; the rest use the default.
Canvas *picture(QWidget *parent, const char *name, const QRect &at, QLatin1StringView picture,
                const char *helpTag = "")
{
    return FormControls::icon(parent, name, at, picture, QLatin1String(helpTag));
}

// The shortcut list of one keyboard: an empty first line, then the keys.
QString shortcutList(const QString &command, const QString &optionLine)
{
    // The entries are joined with newlines, so the leading empty string puts a blank line above
    // the first key. The caller's own help line sits between Quit and Print, because its modifier
    // and spacing differ between the two keyboards. For example, "CNTRL" yields "\nCNTRL + N = New
    // File\nCNTRL + S = Save File\n…".
    return QStringList{
        QString(),
        command + QStringLiteral(" + N = New File"),
        command + QStringLiteral(" + S = Save File"),
        command + QStringLiteral(" + Q = Quit Program"),
        optionLine,
        command + QStringLiteral(" + P = Print Label"),
        command + QStringLiteral(" + C = Copy"),
        command + QStringLiteral(" + V = Paste"),
        command + QStringLiteral(" + Z = Undo"),
        command + QStringLiteral(" + Y = Redo"),
        command + QStringLiteral(" + D = Draw Line / Remove Line"),
        command + QStringLiteral(" + F = Merge Text Right / Unmerge Text"),
        command + QStringLiteral(" + B = Bold/UnBold Text"),
        command + QStringLiteral(" + I  = Insert from System Preset Labels"),
        command + QStringLiteral(" + 1-7  = Colors"),
    }.join(QLatin1Char('\n'));
}

QString aboutText()
{
    // The about text: the program's name with ProgramVersion, read as Latin-1, then two fixed
    // paragraphs, each after a blank line.
    return QStringLiteral("Ombix Version ") + QLatin1String(ProgramVersion)
         + QStringLiteral("\n\nPatchbay label editor\n\n"
                          "Design, save and print the label strips of your audio patchbays.");
}

QString licenceText()
{
    // One fixed string. Paragraphs are split by blank lines because the field shows plain text,
    // wrapped at its width.
    return QStringLiteral(
        "End-User Licence Agreement\n"
        "\n"
        "You may install Ombix on as many computers as you like and use it to design and print "
        "patchbay labels, for yourself or for others.\n"
        "\n"
        "The label projects you make with Ombix are yours.\n"
        "\n"
        "Ombix is provided as it is, without warranty of any kind. Check your labels before you "
        "print them: the makers of Ombix are not liable for any loss that comes from using it, "
        "such as lost work, wasted labels or labels that do not fit.\n"
        "\n"
        "By using Ombix you accept this agreement.");
}

} // namespace

// Names and sizes the panel, then makes all its controls.
ContainerControlHelp::ContainerControlHelp(QWidget *parent)
    : QWidget(parent)
{
    Layout();
    CreateControls();
}

void ContainerControlHelp::Layout()
{
    setObjectName(QStringLiteral("ContainerControlHelp"));
    // The panel is 1182 × 954. The farthest controls end at x 1114 (RectangleWindows, 819 + 295)
    // and y 899 (RectangleHelp, 487 + 412), so every box fits.
    resize(FormWidth, FormHeight);
    // The panel itself never takes the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void ContainerControlHelp::paintEvent(QPaintEvent *)
{
    // A missing backdrop leaves the window's own colour.
    QPainter painter(this);
    // Painted over the whole panel on every paint event; the boxes are child widgets and paint on
    // top of it.
    Pictures::drawBackdrop(painter, rect(), Pictures::MainBackground3());
}

void ContainerControlHelp::CreateControls()
{
    // Each part makes its own box directly on the panel, and the four boxes do not overlap, so the
    // order of these calls changes nothing visible. For example, the legend spans x 10–807 and the
    // shortcut boxes x 819–1114.
    CreateControls0();
    CreateControls1();
    CreateControls2();
}

void ContainerControlHelp::CreateControls0()
{
    // The legend's box: everything this function makes is placed on it or on one of its two
    // strips.
    RectangleHelp = box(this, "RectangleHelp", QRect(10, 487, 797, 412), BoxColour);
    QWidget *const legend = RectangleHelp;

    // Left column: the icons on their strip.
    Rectangle10 = box(legend, "Rectangle10", QRect(40, 507, 60, 369), StripColour, StripBorderColour);
    // The left strip spans x 40–100 with its middle at 70. Each icon's x is chosen to centre it
    // there: 55 + 30/2 = 70, 60 + 19/2 ≈ 70, 53 + 32/2 = 69.
    QWidget *const left = Rectangle10;
    CanvasWidth1 = picture(left, "CanvasWidth1", QRect(55, 573, 30, 30), PictureName::Width);
    CanvasHeight1 = picture(left, "CanvasHeight1", QRect(55, 542, 30, 30), PictureName::Height);
    CanvasGaps1 = picture(left, "CanvasGaps1", QRect(55, 635, 30, 30), PictureName::Groups);
    CanvasPoints1 = picture(left, "CanvasPoints1", QRect(55, 604, 30, 30), PictureName::Points);
    // The smaller 19×18 icons carry a help tag as the last argument; the larger ones pass none.
    CanvasFonts3 = picture(left, "CanvasFonts3", QRect(60, 685, 19, 18), PictureName::user_add, "User Spacing");
    CanvasSystemSpacing1 =
        picture(left, "CanvasSystemSpacing1", QRect(60, 666, 19, 18), PictureName::computer_edit, "System Spacing");
    CanvasPrintingBottom1 =
        picture(left, "CanvasPrintingBottom1", QRect(54, 839, 30, 30), PictureName::PrintingBottom, "Adjust BottomText Up");
    CanvasPrintingTop1 =
        picture(left, "CanvasPrintingTop1", QRect(54, 808, 30, 30), PictureName::PrintingTop, "Adjust Top Text Down");
    CanvasHelp19 = picture(left, "CanvasHelp19", QRect(55, 509, 32, 32), PictureName::combo_box_edit);
    CanvasFonts4 = picture(left, "CanvasFonts4", QRect(60, 723, 19, 18), PictureName::odbs_database, "User Spacing");
    CanvasSystemSpacing2 =
        picture(left, "CanvasSystemSpacing2", QRect(60, 704, 19, 18), PictureName::database_cleanup, "System Spacing");
    CanvasHelp21 = picture(left, "CanvasHelp21", QRect(53, 775, 32, 32), PictureName::redo);
    CanvasHelp20 = picture(left, "CanvasHelp20", QRect(53, 742, 32, 32), PictureName::undo);

    // Labels go on the legend box itself, beside the strips. Right-column text starts at x 568 or
    // 569, past the right strip's edge at 560; left-column text starts at x 107 or 108, past the
    // left strip's edge at 100. Each label's y lines it up with its icon: HelpLabel13 at y 649
    // sits beside the draw_line icon at 641–673.
    HelpLabel13 = label(legend, "HelpLabel13", QRect(568, 649, 238, 16),
                        QStringLiteral("Draw/Erase line to the left of patchpoint."));
    HelpLabel12 = label(legend, "HelpLabel12", QRect(568, 615, 238, 16),
                        QStringLiteral("Merge/Unmerge label to right into pair."));
    HelpLabel10 = label(legend, "HelpLabel10", QRect(568, 584, 238, 16),
                        QStringLiteral("Paste label or section of labels."));
    HelpLabel9 = label(legend, "HelpLabel9", QRect(568, 553, 238, 16),
                       QStringLiteral("Copy label or section of labels."));
    HelpLabel24 = label(legend, "HelpLabel24", QRect(108, 518, 309, 18),
                        QStringLiteral("Allows you to save and recall your own label spacings."));
    HelpLabel22 = label(legend, "HelpLabel22", QRect(107, 847, 388, 16),
                        QStringLiteral("Move bottom text up from line when printing."));
    HelpLabel23 = label(legend, "HelpLabel23", QRect(107, 817, 388, 16),
                        QStringLiteral("Move top text down from line when printing."));
    HelpLabel21 = label(legend, "HelpLabel21", QRect(108, 643, 388, 16),
                        QStringLiteral("Spacing in the middle between groups of patchpoints in millimeters."));
    HelpLabel19 = label(legend, "HelpLabel19", QRect(108, 582, 388, 16),
                        QStringLiteral("The spacing between and size of your patchpoint in millimeters."));
    HelpLabel30 = label(legend, "HelpLabel30", QRect(569, 805, 137, 16), QStringLiteral("Help / About."));
    HelpLabel31 = label(legend, "HelpLabel31", QRect(569, 517, 226, 16),
                        QStringLiteral("Background color options menu."));
    HelpLabel18 = label(legend, "HelpLabel18", QRect(108, 550, 388, 16),
                        QStringLiteral("The height of your label strip in millimeters."));

    // Right column: the icons on their strip.
    Rectangle12 = box(legend, "Rectangle12", QRect(500, 507, 60, 369), StripColour, StripBorderColour);
    // The right strip spans x 500–560, y 507–876, with its middle at 530. Its icons are centred
    // there: 514 + 32/2 = 530, 518 + 25/2 ≈ 530, 520 + 19/2 ≈ 530.
    QWidget *const right = Rectangle12;
    CanvasHelp18 = picture(right, "CanvasHelp18", QRect(514, 509, 32, 32), PictureName::color_swatch);
    CanvasHelp = picture(right, "CanvasHelp", QRect(514, 542, 32, 32), PictureName::page_copy);
    CanvasHelp1 = picture(right, "CanvasHelp1", QRect(514, 575, 32, 32), PictureName::page_paste);
    CanvasHelp3 = picture(right, "CanvasHelp3", QRect(514, 608, 32, 32), PictureName::shape_align_center);
    CanvasHelp4 = picture(right, "CanvasHelp4", QRect(514, 641, 32, 32), PictureName::draw_line);
    CanvasHelp7 = picture(right, "CanvasHelp7", QRect(514, 674, 32, 32), PictureName::text_bold);
    CanvasHelp6 = picture(right, "CanvasHelp6", QRect(518, 708, 25, 25), PictureName::MenuEditFontBigger);
    CanvasHelp8 = picture(right, "CanvasHelp8", QRect(518, 734, 25, 25), PictureName::MenuEditFontSmaller);
    CanvasFontsSelect1 = picture(right, "CanvasFontsSelect1", QRect(520, 760, 19, 18), PictureName::font_go);
    CanvasFontsPoints1 = picture(right, "CanvasFontsPoints1", QRect(520, 779, 19, 18), PictureName::font_subscript);
    CanvasHelp14 = picture(right, "CanvasHelp14", QRect(518, 798, 25, 25), PictureName::MenuHelp);

    HelpLabel33 = label(legend, "HelpLabel33", QRect(108, 686, 189, 16),
                        QStringLiteral("Labelling templates and presets."));
    HelpLabel34 = label(legend, "HelpLabel34", QRect(108, 667, 309, 16),
                        QStringLiteral("Recall and Save up to 19 patchbays in 1 label project."));
    HelpLabel35 = label(legend, "HelpLabel35", QRect(107, 783, 70, 16), QStringLiteral("Redo."));
    HelpLabel36 = label(legend, "HelpLabel36", QRect(107, 749, 70, 16), QStringLiteral("Undo."));
    HelpLabel37 = label(legend, "HelpLabel37", QRect(108, 724, 309, 18),
                        QStringLiteral("Allows you to pick from pre designed patchbay spacings."));
    HelpLabel25 = label(legend, "HelpLabel25", QRect(108, 705, 309, 18),
                        QStringLiteral("Allows you to pick from pre designed patchbay spacings."));
    HelpLabel15 = label(legend, "HelpLabel15", QRect(568, 682, 197, 16),
                        QStringLiteral("Bold/Unbold currently selected text."));
    HelpLabel16 = label(legend, "HelpLabel16", QRect(568, 715, 197, 16),
                        QStringLiteral("Increase font size by 1 point."));
    HelpLabel17 = label(legend, "HelpLabel17", QRect(568, 740, 197, 16),
                        QStringLiteral("Decrease font size by 1 point."));
    HelpLabel28 = label(legend, "HelpLabel28", QRect(568, 761, 197, 16),
                        QStringLiteral("Pick from a list of instaled fonts."));
    HelpLabel26 = label(legend, "HelpLabel26", QRect(568, 781, 197, 16), QStringLiteral("Current size of font."));
    HelpLabel20 = label(legend, "HelpLabel20", QRect(108, 613, 388, 16),
                        QStringLiteral("The numberof patchpoints per row."));
}

void ContainerControlHelp::CreateControls1()
{
    // The Windows box sits right of the legend, below the Mac box, at y 316–600.
    RectangleWindows = box(this, "RectangleWindows", QRect(819, 316, 295, 284), BoxColour);
    // The logo is centred across its box: 932 + 67/2 ≈ 966, and the box's middle is 819 + 295/2 ≈
    // 966. The list below starts at y 382, where the logo ends.
    CanvasWin = picture(RectangleWindows, "CanvasWin", QRect(932, 315, 67, 67), PictureName::win);
    HelpLabel4 = label(RectangleWindows, "HelpLabel4", QRect(836, 382, 272, 211),
                       shortcutList(QStringLiteral("CNTRL"), QStringLiteral("ALT      + H = Help")));

    RectangleMac = box(this, "RectangleMac", QRect(819, 20, 295, 284), BoxColour);
    CanvasOSX = picture(RectangleMac, "CanvasOSX", QRect(932, 20, 67, 67), PictureName::osx);
    HelpLabel7 = label(RectangleMac, "HelpLabel7", QRect(839, 85, 268, 211),
                       shortcutList(QStringLiteral("COMMAND"), QStringLiteral("OPTION         +H = Help")));
}

void ContainerControlHelp::CreateControls2()
{
    // The about box, top left: the about text and logo in its upper part, then a separator, then
    // the licence field filling most of the rest.
    RectangleInfo = box(this, "RectangleInfo", QRect(10, 20, 704, 455), BoxColour);

    TextEULA = new PlainTextField(RectangleInfo);
    TextEULA->setObjectName(QStringLiteral("TextEULA"));
    setEditorGeometry(TextEULA, QRect(30, 204, 678, 256));
    TextEULA->setFrameShape(QFrame::NoFrame);
    TextEULA->setFont(FormControls::systemFont(0, false));
    QPalette colours = TextEULA->palette();
    // Base and Text are set for both the active and inactive groups, so the field shows white text
    // on the box colour whether or not its window is active.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, BoxColour);
        colours.setColor(group, QPalette::Text, Qt::white);
    }
    // The selection shows only while the field has the focus.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, BoxColour);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    TextEULA->setPalette(colours);
    // With the vertical bar always on and the horizontal bar off, the wrap width stays the same
    // whether or not the text overflows the field's 256-pixel height.
    TextEULA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextEULA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextEULA->setLineWrapMode(PlainTextField::WidgetWidth);
    // Tab leaves the field instead of typing a tab; a click gives it the
    // focus, the tab order never does.
    TextEULA->setTabChangesFocus(true);
    TextEULA->setFocusPolicy(Qt::ClickFocus);
    TextEULA->setPlainText(licenceText());
    // The program's own text: it can be selected and copied, not changed,
    // so no typing, paste or drop reaches it.
    TextEULA->setReadOnly(true);

    CanvasOmbix = picture(RectangleInfo, "CanvasOmbix", QRect(466, 59, 75, 75), PictureName::OmbixBlack);

    Separator8 = new QFrame(RectangleInfo);
    Separator8->setObjectName(QStringLiteral("Separator8"));
    // HLine draws one line across the frame's middle, so within y 169–209 the line falls near y
    // 189. That is just above the licence field at y 204.
    Separator8->setFrameShape(QFrame::HLine);
    Separator8->setFrameShadow(QFrame::Plain);
    FormControls::setColours(Separator8, QColor(), QColor(160, 160, 160));
    setEditorGeometry(Separator8, QRect(50, 169, 610, 40));

    // The about text is larger and centred across x 131–423, which leaves room for the logo at x
    // 466–541 beside it.
    HelpLabel6 = label(RectangleInfo, "HelpLabel6", QRect(131, 19, 292, 152), aboutText(), 13,
                       Qt::AlignHCenter | Qt::AlignTop);
}
