/*
 * Builds and runs the editor's debug panel: a hidden canvas of state fields, captions, a font list
 * and buttons that open inspection windows, plus the password prompt that toggles it and two
 * timers that poll Ctrl and Shift. The panel's texts live in m_state, which holds them whether or
 * not the panel has been built. Setters write m_state first and touch a widget only when it
 * exists. ensureDebugPanel builds the panel on first use and copies m_state onto it, and field
 * edits flow back into m_state through connections driven by the stateFields table. One of the
 * create functions must have set m_debugEditor before any handler, ensureDebugPanel or
 * showStateOnPanel runs, and createDebugPrompt must run before the panel is built, since the build
 * stacks it under the prompt.
 */
#include "editor/form/DebugPanelControls.h"

#include "core/TextNumber.h"
#include "core/UnhandledException.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/DebugAccessCode.h"
#include "editor/form/EditorGeometry.h"
#include "editor/form/FormControls.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/FittedFont.h"
#include "editor/widgets/ImportValueWindow.h"
#include "editor/widgets/PasteWindow.h"
#include "editor/widgets/UndoRedoWindow.h"
#include "editor/widgets/ValueWindow.h"
#include "platform/KeyboardState.h"
#include "platform/Listbox.h"
#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using FormControls::setColours;
using FormControls::systemFont;

// Rows and columns of a label strip: two rows, and up to 48 patch points
// plus the group space column.
constexpr int LastStripRow = 1;
// Every row and column reader below keeps the state's column text within 0 through this value, one
// below the grid's last column index.
constexpr int LastStripColumn = ValueGrid::ColumnTotal - 2;

// Both key timers fire at this interval, so Control and Dragging can trail the physical key by up
// to one tick.
constexpr int KeyPollingMs = 100;

// Bounds wide enough to read any number a field can sensibly hold.
constexpr int AnyNumber = 1000000;

// AlignVCenter is always added to the given alignment, the text cannot be selected or clicked, and
// opaque alone decides whether the label paints its own background.
QLabel *makeLabel(QWidget *parent, const char *name, const QRect &editorRect, const QString &text,
                  const QFont &font, const QColor &colour, Qt::Alignment alignment, bool opaque)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    setEditorGeometry(label, editorRect);
    label->setFont(font);
    setColours(label, QColor(), colour);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(opaque);
    return label;
}

// A fixed caption, set smaller where this system's font would cut it off.
QLabel *makeCaption(QWidget *parent, const char *name, const QRect &editorRect, const QString &text,
                    const QFont &font, const QColor &colour, Qt::Alignment alignment)
{
    // Captions are always transparent; only their font may shrink to fit the rectangle.
    QLabel *label = makeLabel(parent, name, editorRect, text, font, colour, alignment, false);
    FittedFont::fitCaption(label);
    return label;
}

// The caption beside a state field.
QLabel *makeMirrorCaption(QWidget *parent, const char *name, const QRect &editorRect, const QString &text)
{
    // Right-aligned so each caption sits against the field placed to its right.
    return makeCaption(parent, name, editorRect, text, systemFont(11, false), Qt::black, Qt::AlignRight);
}

// A field that holds editor state: editable, centred, grey, out of the tab
// order.
QLineEdit *makeStateField(QWidget *parent, const char *name, const QRect &editorRect)
{
    // ClickFocus keeps the field out of the tab order but still lets a click open it for editing;
    // its edits reach m_state through the textChanged connections made in buildDebugPanel.
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    setEditorGeometry(field, editorRect);
    field->setFrame(true);
    setColours(field, QColor(232, 232, 232), Qt::black);
    field->setFont(systemFont(10, false));
    field->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    field->setEchoMode(QLineEdit::Normal);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

// tabStop picks StrongFocus or ClickFocus; autoDefault and default are both off so that no panel
// button becomes a default button.
QPushButton *makeButton(QWidget *parent, const char *name, const QRect &editorRect, const QString &caption,
                        bool tabStop)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    setEditorGeometry(button, editorRect);
    button->setFont(systemFont(0, false));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    FittedFont::fitCaption(button);
    return button;
}

// Runs a handler from a Qt signal; nothing it throws reaches Qt.
template <class F>
auto guarded(F handler)
{
    // The lambda takes no arguments, so it fits clicked(bool), timeout() and textChanged(QString)
    // alike, with Qt dropping the signal's arguments.
    return [handler] { guardEvent(handler); };
}

// A mirror field is rewritten only when its text changes, so that a tick
// leaves the cursor and selection of a field being looked at alone.
void setTextIfChanged(QLineEdit *field, const QString &text)
{
    // setText emits textChanged, which writes the same text back into m_state through the field's
    // connection; skipping equal text also avoids that round trip.
    if (field->text() != text)
        field->setText(text);
}

// The fields that show a text of the state, and write their edits back.
struct StateField {
    // Pointers to members, so that one table serves all three directions: showStateOnPanel copies
    // state to field, buildDebugPanel wires field to state, and fieldOf finds the field for a
    // state text.
    QLineEdit *DebugPanelControls::*field;
    QString DebugPanelState::*text;
};
// Six pairs; TextControl and TextDragging are left out because they show the editor's Control and
// Dragging numbers, not texts of m_state.
const StateField stateFields[] = {
    {&DebugPanelControls::TextRow, &DebugPanelState::anchorRow},
    {&DebugPanelControls::TextColumn, &DebugPanelState::anchorColumn},
    {&DebugPanelControls::TextRow1, &DebugPanelState::endRow},
    {&DebugPanelControls::TextColumn1, &DebugPanelState::endColumn},
    {&DebugPanelControls::TextRowCurrent, &DebugPanelState::shiftClickRow},
    {&DebugPanelControls::TextRecentRow, &DebugPanelState::recentRow},
};

} // namespace

// If the shared value window is showing this editor's grid, it is detached, so the window keeps no
// pointer to the grid of an editor being destroyed.
DebugPanelControls::~DebugPanelControls()
{
    if (ValueWindow *window = ValueWindow::existing(); window && m_debugGrid && window->grid() == m_debugGrid)
        window->setGrid(nullptr);
}

// Only records the editor and its value grid; no widget is built here, since the panel waits for
// ensureDebugPanel.
void DebugPanelControls::createDebugPanelControls(ContainerControl1 &editor)
{
    m_debugEditor = &editor;
    m_debugGrid = &editor.valueGrid();
}

void DebugPanelControls::ensureDebugPanel()
{
    // A non-null canvas means the panel was built; it is built at most once.
    if (HiddenCanvas)
        return;
    buildDebugPanel();
    // Values set while the panel did not exist live only in m_state, and this copies them on. The
    // font list is empty when just built, so each installed font is added to it once.
    showStateOnPanel();
    // It lies under the drop-downs and the debug prompt, as it would had it
    // been built with them at start.
    HiddenCanvas->stackUnder(DebugPrompt);
}

void DebugPanelControls::buildDebugPanel()
{
    ContainerControl1 &editor = *m_debugEditor;
    // The canvas is a child of the editor and stays hidden until toggleDebugPanel shows it.
    HiddenCanvas = new Canvas(&editor);
    HiddenCanvas->setObjectName(QStringLiteral("HiddenCanvas"));
    setEditorGeometry(HiddenCanvas, QRect(608, 480, 558, 250));
    HiddenCanvas->setBackdrop(Pictures::MainBackground3());
    HiddenCanvas->setAutoFillBackground(false);
    HiddenCanvas->hide();
    QWidget *panel = HiddenCanvas;

    // Val Window and Import Val Window are left out of the tab order; the other buttons are tab
    // stops.
    OpenValueWindow = makeButton(panel, "OpenValueWindow", QRect(1048, 548, 111, 22),
                                 QStringLiteral("Val Window"), false);
    LabelTextRow3 = makeMirrorCaption(panel, "LabelTextRow3", QRect(806, 485, 99, 12),
                                      QStringLiteral("Row Current (shift)"));
    LabelTextColumn1 = makeMirrorCaption(panel, "LabelTextColumn1", QRect(712, 501, 52, 12),
                                         QStringLiteral("ToColumn"));
    LabelTextRow1 = makeMirrorCaption(panel, "LabelTextRow1", QRect(712, 485, 52, 12), QStringLiteral("ToRow"));
    LabelTextColumn = makeMirrorCaption(panel, "LabelTextColumn", QRect(632, 501, 41, 12),
                                        QStringLiteral("Column"));
    LabelTextRow = makeMirrorCaption(panel, "LabelTextRow", QRect(632, 485, 41, 12), QStringLiteral("Row"));
    TextRowCurrent = makeStateField(panel, "TextRowCurrent", QRect(907, 485, 33, 15));
    TextColumn1 = makeStateField(panel, "TextColumn1", QRect(767, 501, 33, 15));
    TextRow1 = makeStateField(panel, "TextRow1", QRect(767, 485, 33, 15));
    TextColumn = makeStateField(panel, "TextColumn", QRect(674, 501, 33, 15));
    TextRow = makeStateField(panel, "TextRow", QRect(674, 485, 33, 15));
    LabelTextColumn2 = makeMirrorCaption(panel, "LabelTextColumn2", QRect(615, 520, 58, 12),
                                         QStringLiteral("rcntRow"));
    TextRecentRow = makeStateField(panel, "TextRecentRow", QRect(674, 520, 33, 15));

    LabelCurrentFont = makeLabel(panel, "LabelCurrentFont", QRect(616, 544, 184, 18),
                                 QStringLiteral("Current Text Label"), systemFont(12, true), Qt::black,
                                 Qt::AlignLeft, true);
    LabelCurrentFont->setToolTip(QStringLiteral("Saved Font"));

    ButtonPrintPreviewtemp = makeButton(panel, "ButtonPrintPreviewtemp", QRect(1048, 592, 111, 22),
                                        QStringLiteral("PrintPreview"), true);

    // One column with no heading, no horizontal scroll bar and no dragging; it lists
    // m_state.installedFonts.
    GridlistFontlist = new Listbox(panel);
    GridlistFontlist->setObjectName(QStringLiteral("GridlistFontlist"));
    setEditorGeometry(GridlistFontlist, QRect(615, 566, 278, 131));
    GridlistFontlist->setColumnCount(1);
    GridlistFontlist->setHasHeading(false);
    GridlistFontlist->setBorder(true);
    GridlistFontlist->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GridlistFontlist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridlistFontlist->setGridLinesHorizontal(0);
    GridlistFontlist->setGridLinesVertical(0);
    GridlistFontlist->setSelectionType(0);
    GridlistFontlist->setEnableDrag(false);
    GridlistFontlist->setTextFont(QStringLiteral("System"));
    GridlistFontlist->setTextSize(0);

    PastWindowButton = makeButton(panel, "PastWindowButton", QRect(1048, 615, 111, 22),
                                  QStringLiteral("Open Paste Win"), true);
    OpenUndoRedo = makeButton(panel, "OpenUndoRedo", QRect(1048, 637, 111, 22),
                              QStringLiteral("Open Undo Redo"), true);
    LabelCurrentFontPoint = makeLabel(panel, "LabelCurrentFontPoint", QRect(812, 543, 25, 18), QString(),
                                      systemFont(14, false), Qt::black, Qt::AlignHCenter, true);
    LabelCurrentFontPoint->setToolTip(QStringLiteral("Font Size"));
    OpenValueWindow1 = makeButton(panel, "OpenValueWindow1", QRect(1048, 569, 111, 22),
                                  QStringLiteral("Import Val Window"), false);
    ButtonDisable = makeButton(panel, "ButtonDisable", QRect(1048, 659, 111, 22),
                               QStringLiteral("Disable Menu"), true);
    LabelDragging = makeMirrorCaption(panel, "LabelDragging", QRect(711, 521, 52, 12), QStringLiteral("Dragging"));
    TextDragging = makeStateField(panel, "TextDragging", QRect(766, 521, 33, 15));
    LabelControl = makeMirrorCaption(panel, "LabelControl", QRect(806, 521, 52, 12), QStringLiteral("Control"));
    TextControl = makeStateField(panel, "TextControl", QRect(861, 521, 33, 15));
    labelDebug = makeCaption(panel, "labelDebug", QRect(1017, 480, 146, 20), QStringLiteral("DEBUG WINDOW"),
                             systemFont(14, true), Qt::white, Qt::AlignRight);

    CheckBox1 = new QCheckBox(QStringLiteral("Show Label Measurments"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    setEditorGeometry(CheckBox1, QRect(988, 501, 172, 20));
    CheckBox1->setChecked(false);
    CheckBox1->setFocusPolicy(Qt::StrongFocus);
    FittedFont::fitCaption(CheckBox1);

    // Each click runs its _Action through guarded. The button is the connection's context, so the
    // connection goes away with the button.
    QObject::connect(OpenValueWindow, &QPushButton::clicked, OpenValueWindow,
                     guarded([this] { OpenValueWindow_Action(); }));
    QObject::connect(ButtonPrintPreviewtemp, &QPushButton::clicked, ButtonPrintPreviewtemp,
                     guarded([this] { ButtonPrintPreviewtemp_Action(); }));
    QObject::connect(PastWindowButton, &QPushButton::clicked, PastWindowButton,
                     guarded([this] { PastWindowButton_Action(); }));
    QObject::connect(OpenUndoRedo, &QPushButton::clicked, OpenUndoRedo,
                     guarded([this] { OpenUndoRedo_Action(); }));
    QObject::connect(OpenValueWindow1, &QPushButton::clicked, OpenValueWindow1,
                     guarded([this] { OpenValueWindow1_Action(); }));
    QObject::connect(ButtonDisable, &QPushButton::clicked, ButtonDisable,
                     guarded([this] { ButtonDisable_Action(); }));

    // A field's edit, typed or set, is the state's.
    for (const StateField &f : stateFields)
        QObject::connect(this->*f.field, &QLineEdit::textChanged, this->*f.field,
                         [this, text = f.text](const QString &value) { m_state.*text = value; });
    // Toggling stores the tick in m_state. The setChecked in showStateOnPanel therefore writes the
    // same value straight back.
    QObject::connect(CheckBox1, &QCheckBox::toggled, CheckBox1,
                     [this](bool checked) { m_state.showsLabelMeasurements = checked; });
}

void DebugPanelControls::showStateOnPanel()
{
    // Each field that changes here emits textChanged, which writes the same text back into
    // m_state.
    for (const StateField &f : stateFields)
        setTextIfChanged(this->*f.field, m_state.*f.text);
    LabelCurrentFont->setText(m_state.shownFontName);
    LabelCurrentFontPoint->setText(m_state.shownFontSize);
    CheckBox1->setChecked(m_state.showsLabelMeasurements);
    // Rows are appended without clearing, so this relies on being called only on a freshly built
    // list, as ensureDebugPanel does.
    for (const QString &family : std::as_const(m_state.installedFonts))
        GridlistFontlist->AddRow({family});
    // These two come from the editor's integers, which the key timers keep, not from m_state.
    TextControl->setText(TextNumber::fromNumber(m_debugEditor->Control));
    TextDragging->setText(TextNumber::fromNumber(m_debugEditor->Dragging));
}

// Before the panel is built, every field member is null, so this returns null for every text. It
// also returns null for a text that has no entry in the table.
QLineEdit *DebugPanelControls::fieldOf(QString DebugPanelState::*text) const
{
    for (const StateField &f : stateFields)
        if (f.text == text)
            return this->*f.field;
    return nullptr;
}

// State first, then the field if one exists: before the build, only m_state changes.
void DebugPanelControls::setStateText(QString DebugPanelState::*text, const QString &value)
{
    m_state.*text = value;
    if (QLineEdit *field = fieldOf(text))
        setTextIfChanged(field, value);
}

// The timers are parented to the editor, repeat, and start at once, so Control and Dragging follow
// the keys from creation onward rather than from open().
void DebugPanelControls::createKeyTimers(ContainerControl1 &editor)
{
    m_debugEditor = &editor;
    controlkey = new QTimer(&editor);
    controlkey->setObjectName(QStringLiteral("controlkey"));
    Shiftkey = new QTimer(&editor);
    Shiftkey->setObjectName(QStringLiteral("Shiftkey"));
    for (QTimer *timer : {controlkey, Shiftkey}) {
        timer->setInterval(KeyPollingMs);
        timer->setSingleShot(false);
    }
    QObject::connect(controlkey, &QTimer::timeout, controlkey, guarded([this] { controlkey_Action(); }));
    QObject::connect(Shiftkey, &QTimer::timeout, Shiftkey, guarded([this] { Shiftkey_Action(); }));
    controlkey->start();
    Shiftkey->start();
}

// The prompt and its caption stay hidden until showDebugPrompt.
void DebugPanelControls::createDebugPrompt(ContainerControl1 &editor)
{
    m_debugEditor = &editor;

    DebugPrompt = new QLineEdit(&editor);
    DebugPrompt->setObjectName(QStringLiteral("DebugPrompt"));
    setEditorGeometry(DebugPrompt, QRect(703, 454, 167, 22));
    DebugPrompt->hide();
    // A password field: the code is never shown, and cannot be copied out.
    DebugPrompt->setEchoMode(QLineEdit::Password);
    DebugPrompt->setFrame(true);
    setColours(DebugPrompt, Qt::white, Qt::black);
    DebugPrompt->setFont(systemFont(0, false));
    DebugPrompt->setFocusPolicy(Qt::StrongFocus);
    // Every change of the text, typed or pasted, is tested against the code, so no Return is
    // needed.
    QObject::connect(DebugPrompt, &QLineEdit::textChanged, DebugPrompt,
                     guarded([this] { DebugPrompt_TextChange(); }));

    LabelDebugPrompt = makeCaption(&editor, "LabelDebugPrompt", QRect(608, 455, 92, 20),
                                   QStringLiteral("Debug Code:"), systemFont(0, true), Qt::white, Qt::AlignLeft);
    LabelDebugPrompt->hide();
}

void DebugPanelControls::openDebugPanelControls()
{
    LabelCurrentFontPoint_Open();
}

// Builds the panel on first use, then flips it between shown and hidden.
void DebugPanelControls::toggleDebugPanel()
{
    ensureDebugPanel();
    HiddenCanvas->setHidden(!HiddenCanvas->isHidden());
}

// False until the panel has been built.
bool DebugPanelControls::debugPanelShown() const { return HiddenCanvas && !HiddenCanvas->isHidden(); }

void DebugPanelControls::showDebugPrompt()
{
    // Dereferences the prompt and its caption unchecked, so createDebugPrompt must have run first.
    DebugPrompt->show();
    LabelDebugPrompt->show();
}

// --- State fields as numbers --------------------------------------------------------------

int DebugPanelControls::clampedNumber(const QString &text, int low, int high)
{
    // Every strip reader below passes the strip's bounds, and selection() passes wide bounds to
    // compare the two readings.
    return TextNumber::toWholeNumber(text, low, high);
}

int DebugPanelControls::anchorRowNumber() const { return clampedNumber(m_state.anchorRow, 0, LastStripRow); }

int DebugPanelControls::anchorColumnNumber() const
{
    return clampedNumber(m_state.anchorColumn, 0, LastStripColumn);
}

// An end counts as present when its row text is non-empty; the column text is not checked.
bool DebugPanelControls::hasSelectionEnd() const { return !m_state.endRow.isEmpty(); }

int DebugPanelControls::endRowNumber() const { return clampedNumber(m_state.endRow, 0, LastStripRow); }

int DebugPanelControls::endColumnNumber() const
{
    return clampedNumber(m_state.endColumn, 0, LastStripColumn);
}

Selection DebugPanelControls::selection() const
{
    Selection s;
    // hasAnchor looks only at the anchor's row text.
    s.hasAnchor = !m_state.anchorRow.isEmpty();
    s.anchorRow = anchorRowNumber();
    s.anchorColumn = anchorColumnNumber();
    s.hasEnd = hasSelectionEnd();
    s.endRow = endRowNumber();
    s.endColumn = endColumnNumber();
    // The row count comes from the editor's RowsSelected, not from m_state.
    s.rows = m_debugEditor->RowsSelected;
    const auto inside = [](const QString &text, int number) {
        return clampedNumber(text, -AnyNumber, AnyNumber) == number;
    };
    // inStrip holds when each of the four texts reads as the same number within the strip's bounds
    // as within the wide bounds. For example, an anchor column of -3 that the strip reader brings
    // to 0 makes it false.
    s.inStrip = inside(m_state.anchorRow, s.anchorRow) && inside(m_state.anchorColumn, s.anchorColumn)
        && inside(m_state.endRow, s.endRow) && inside(m_state.endColumn, s.endColumn);
    return s;
}

void DebugPanelControls::setSelectionAnchor(int row, int column)
{
    // Numbers are stored as decimal text through setStateText, so a built panel's fields show them
    // as well.
    setStateText(&DebugPanelState::anchorRow, QString::number(row));
    setStateText(&DebugPanelState::anchorColumn, QString::number(column));
}

void DebugPanelControls::setSelectionEnd(int row, int column)
{
    setStateText(&DebugPanelState::endRow, QString::number(row));
    setStateText(&DebugPanelState::endColumn, QString::number(column));
}

void DebugPanelControls::clearSelectionEnd()
{
    // Empty texts make hasSelectionEnd() false.
    setStateText(&DebugPanelState::endRow, QString());
    setStateText(&DebugPanelState::endColumn, QString());
}

void DebugPanelControls::clearSelection()
{
    setStateText(&DebugPanelState::anchorRow, QString());
    setStateText(&DebugPanelState::anchorColumn, QString());
    clearSelectionEnd();
}

void DebugPanelControls::showShiftClickRow(int row)
{
    setStateText(&DebugPanelState::shiftClickRow, QString::number(row));
}

bool DebugPanelControls::showsLabelMeasurements() const { return m_state.showsLabelMeasurements; }

void DebugPanelControls::setRecentRowNumber(int row)
{
    setStateText(&DebugPanelState::recentRow, QString::number(row));
}

void DebugPanelControls::showFontName(const QString &name)
{
    // The font name and size are kept as text in m_state either way, and shown on the labels only
    // once the panel exists.
    m_state.shownFontName = name;
    if (LabelCurrentFont)
        LabelCurrentFont->setText(name);
}

void DebugPanelControls::showFontSize(const QString &size)
{
    m_state.shownFontSize = size;
    if (LabelCurrentFontPoint)
        LabelCurrentFontPoint->setText(size);
}

void DebugPanelControls::clearInstalledFonts()
{
    // The list mirrors m_state.installedFonts, so a panel built later still shows the same fonts.
    m_state.installedFonts.clear();
    if (GridlistFontlist)
        GridlistFontlist->DeleteAllRows();
}

void DebugPanelControls::addInstalledFont(const QString &family)
{
    m_state.installedFonts << family;
    if (GridlistFontlist)
        GridlistFontlist->AddRow({family});
}

int DebugPanelControls::recentRowNumber(int rowCount) const
{
    // Any value outside 0 to rowCount - 1 gives -1, and the negated test also rejects a value that
    // is not a number. A fraction is truncated: 3.7 with rowCount 10 gives 3. A rowCount of 0
    // always gives -1.
    const double value = TextNumber::toNumber(m_state.recentRow);
    if (!(value >= 0 && value < rowCount))
        return -1;
    return int(value);
}

// --- Handlers -------------------------------------------------------------------------------

void DebugPanelControls::OpenValueWindow_Action()
{
    ValueWindow *window = ValueWindow::instance();
    // Points the window at this editor's value grid; the destructor detaches it again.
    window->setGrid(m_debugGrid);
    window->show();
    window->raise();
}

void DebugPanelControls::ButtonPrintPreviewtemp_Action()
{
    // Drawn first, then shown: a window the draw builds shows itself, and
    // its opening commits nothing after the draw's own commit, so a stored
    // layout the recall refuses is told once.
    m_debugEditor->PrintPreview();
    // The host shows the preview that belongs to this editor.
    m_debugEditor->host().showPrintPreview(*m_debugEditor);
}

void DebugPanelControls::PastWindowButton_Action()
{
    PasteWindow *window = PasteWindow::instance();
    // The clipboard lasts the editor's whole run, across New and Open.
    window->setClipboard(&m_debugEditor->clipboard());
    window->show();
    window->raise();
}

void DebugPanelControls::OpenUndoRedo_Action()
{
    UndoRedoWindow *window = UndoRedoWindow::instance();
    // Shows the undo history of the editor's document.
    window->setHistory(&m_debugEditor->document().history());
    window->show();
    window->raise();
}

void DebugPanelControls::OpenValueWindow1_Action()
{
    ImportValueWindow *window = ImportValueWindow::instance();
    // A pointer to the editor's import grid member: setImportGrid assigns into that same object,
    // so the window follows later imports.
    window->setGrid(&m_debugEditor->importGrid());
    window->show();
    window->raise();
}

void DebugPanelControls::LabelCurrentFontPoint_Open()
{
    // Writes the shown font-size text into the FontSize cell of the settings row PatchbayBlock
    // derives from CurrentValueRows (100 for bay 3). The write goes through the document, like
    // every grid write.
    m_debugEditor->document().setCell(PatchbayBlock::settingsRow(m_debugEditor->CurrentValueRows),
                                       PatchbayBlock::FontSize, m_state.shownFontSize);
}

// Enables or disables the menu items through the editor's command.
void DebugPanelControls::ButtonDisable_Action() { m_debugEditor->EnableDisableMenuItems(); }

void DebugPanelControls::DebugPrompt_TextChange()
{
    // matches shows its own message when the settings cannot be read or saved. Since every change
    // is tested, each later edit that still matches calls Debug() again.
    if (DebugAccessCode::matches(DebugPrompt->text()))
        m_debugEditor->Debug();
}

void DebugPanelControls::controlkey_Action()
{
    // 1 while Ctrl, or Command on the Mac, is held. The field is updated only once the panel is
    // built.
    m_debugEditor->Control = KeyboardState::asyncCommandKey() ? 1 : 0;
    if (TextControl)
        setTextIfChanged(TextControl, TextNumber::fromNumber(m_debugEditor->Control));
}

void DebugPanelControls::Shiftkey_Action()
{
    // Dragging follows the Shift key, not a mouse drag; the field is updated only once the panel
    // exists.
    m_debugEditor->Dragging = KeyboardState::asyncShiftKey() ? 1 : 0;
    if (TextDragging)
        setTextIfChanged(TextDragging, TextNumber::fromNumber(m_debugEditor->Dragging));
}
