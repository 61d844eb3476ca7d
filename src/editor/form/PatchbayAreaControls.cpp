/*
 * Builds and wires the editor's patchbay area: a canvas holding two label strips, each with its
 * edit field and a jack strip under it, the current-bay caption, and the client-name and notes
 * fields beside it on the editor. Binding gives every strip event a pair of twin handlers, one per
 * strip, each of which forwards to a command unit with the StripSide of strip 1 or 2 taken from
 * the editor. createPatchbayAreaControls stores the editor and makes the controls, so it must run
 * before openPatchbayAreaControls and before any handler fires. The project fields pass their keys
 * and focus losses through event filters and are cleaned on each text change before
 * ProjectFieldCommands hears of it; the show, fill and clear methods write them with signals
 * blocked.
 */
#include "editor/form/PatchbayAreaControls.h"

#include "core/UnhandledException.h"
#include "editor/widgets/Canvas.h"
#include "editor/commands/DragDropCommands.h"
#include "editor/commands/EditingCommands.h"
#include "editor/commands/PatchbayMenuCommands.h"
#include "editor/commands/ProjectFieldCommands.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/form/FormControls.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/PlainList.h"
#include "editor/commands/SelectionCommands.h"
#include "editor/commands/StripMenuCommands.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/CellCodes.h"
#include "platform/FieldTextRule.h"
#include "platform/KeyCode.h"
#include "platform/LabelFont.h"
#include "project/CellText.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextOption>

#include <limits>
#include <utility>

using ListboxModule::ListboxMergable;
using ListboxModule::MergedLBEF;

namespace {

// Qt lays out a word wider than the notes field, broken "between words or
// anywhere", in time that grows with the square of its length: a file whose
// notes hold a word of a few hundred thousand letters would hold the program
// up for minutes. Notes with so long a word break anywhere, which takes no
// time; all others keep breaking between words.
constexpr qsizetype LongestWordBrokenBetweenWords = 10000;

// Counts the current run of non-space characters and stops at the first run past the limit. For
// example, a 10001-letter word returns WrapAnywhere at its last letter, while 10000 letters
// followed by a space keep word-boundary wrapping. The cost is one pass over the notes.
QTextOption::WrapMode notesWrapMode(const QString &notes)
{
    qsizetype run = 0;
    for (const QChar c : notes) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongestWordBrokenBetweenWords)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}


using FormControls::setColours;
using FormControls::systemFont;

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &editorRect, const QString &text,
                  const QColor &colour, int pixelSize)
{
    // A caption that ignores the pointer: no text selection and no filled background, so whatever
    // lies behind it shows through; only its text colour is set, since the invalid QColor leaves
    // the background alone.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    setEditorGeometry(label, editorRect);
    label->setFont(systemFont(pixelSize, false));
    setColours(label, QColor(), colour);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(false);
    return label;
}

// A strip of cells and nothing else: no heading, no grid lines, no scroll
// bars, in the system font, as the label and jack strips are.
void setBareStrip(Listbox *strip)
{
    strip->setHasHeading(false);
    strip->setGridLinesHorizontal(BorderCode::None);
    strip->setGridLinesVertical(BorderCode::None);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setTextFont(QStringLiteral("System"));
}

// The settings both label strips are created with.
ListboxMergable *makeLabelStrip(QWidget *parent, const char *name, const QRect &editorRect)
{
    auto *strip = new ListboxMergable(parent);
    strip->setObjectName(QLatin1String(name));
    setEditorGeometry(strip, editorRect);
    // Called by its qualified name, so Listbox's own setBorder runs, not any ListboxMergable
    // version of it.
    strip->Listbox::setBorder(true);
    strip->setColumnCount(48);
    setBareStrip(strip);
    strip->setTextSize(10);
    strip->setSelectionType(0);
    // Dragging and drag-reordering are on; the drag handlers bound in bindStrip act on them.
    strip->setEnableDrag(true);
    strip->setEnableDragReorder(true);
    strip->setColumnsResizable(false);
    strip->setHierarchical(false);
    // Rows and alternate rows both have a black background, so the strip reads as one dark band.
    strip->BackColor = QColor(0, 0, 0);
    strip->AltBackColor = QColor(0, 0, 0);
    strip->ChildrenTakeParentColor = true;
    strip->WrapByDefault = true;
    strip->DrawNodeLines = true;
    strip->NodeLineColor = QColor(162, 162, 162);
    // -1 for both: the strip has no current cell until a click or a key sets one.
    strip->CurrentRow = -1;
    strip->CurrentColumn = -1;
    // The focus comes with a left click (the click handler gives it), a
    // strip hand-over or an edit; never with a right press, which only shows
    // the context menu for the current cell.
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setAttribute(Qt::WA_MacShowFocusRect, false);
    // A label's first character may come composed (a dead key's accent, an
    // input method's text); it starts the label as a single key does.
    strip->AcceptComposedText();
    // A label takes no text from other programs: the clipboard keys in its
    // edit are the editor's Copy and Paste.
    strip->KeepEditsOffSystemClipboard();
    return strip;
}

MergedLBEF *makeEditField(ListboxMergable *strip, const char *name, const QRect &editorRect, bool focusRing)
{
    // The edit field is a child of its strip, not of the canvas, yet it is placed in editor
    // coordinates like everything else.
    auto *field = new MergedLBEF(strip);
    field->setObjectName(QLatin1String(name));
    setEditorGeometry(field, editorRect);
    field->setMultiLine(false);
    field->setScrollBarVertical(false);
    field->setFrameShape(QFrame::NoFrame);
    setColours(field, QColor(0, 0, 0), QColor(0, 0, 0));
    field->setFont(systemFont(0, false));
    field->setPlainText(QString());
    field->setTabChangesFocus(false);
    field->setFocusPolicy(Qt::ClickFocus);
    // focusRing decides only whether macOS draws its focus rectangle around the field.
    field->setAttribute(Qt::WA_MacShowFocusRect, focusRing);
    return field;
}

PlainList *makeJackStrip(QWidget *parent, const char *name, const QRect &editorRect)
{
    auto *strip = new PlainList(parent);
    strip->setObjectName(QLatin1String(name));
    setEditorGeometry(strip, editorRect);
    // A jack strip is disabled and starts with no columns: it takes no input, and it gets its row
    // and columns when its Open handler runs openJackStrip.
    strip->setEnabled(false);
    strip->setBorder(false);
    strip->setColumnCount(0);
    setBareStrip(strip);
    strip->setBold(true);
    strip->setSelectionType(0);
    strip->setEnableDrag(false);
    strip->setColumnsResizable(false);
    strip->setHierarchical(false);
    strip->setFocusPolicy(Qt::NoFocus);
    return strip;
}

// Hands the project fields' keys and loss of focus to their handlers. A key
// the handler answers True for is consumed.
class ProjectFieldEvents : public QObject {
public:
    ProjectFieldEvents(QObject *parent, std::function<bool(const QString &)> keyDown,
                       std::function<void()> lostFocus = {})
        : QObject(parent), m_keyDown(std::move(keyDown)), m_lostFocus(std::move(lostFocus))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key goes to the handler only when KeyCode::keyText gives it a name. A true answer
        // returns true, so the field never sees the key; any other key passes on to the field.
        if (event->type() == QEvent::KeyPress) {
            const QString key = KeyCode::keyText(*static_cast<QKeyEvent *>(event));
            bool consumed = false;
            if (!key.isEmpty() && m_keyDown)
                guardEvent([&] { consumed = m_keyDown(key); });
            if (consumed)
                return true;
        } else if (event->type() == QEvent::FocusOut && m_lostFocus) {
            // A focus loss is reported but never consumed, so the field still loses focus as
            // usual.
            guardEvent([&] { m_lostFocus(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QString &)> m_keyDown;
    std::function<void()> m_lostFocus;
};

// Tab and Shift+Tab are strip keys (both move the current cell right): the
// strip's key handler hears them before the window's focus chain, which Qt
// would otherwise run first.
class StripTabKeys : public QObject {
public:
    StripTabKeys(QObject *parent, std::function<bool(const QString &)> keyDown)
        : QObject(parent), m_keyDown(std::move(keyDown))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Only a bare Tab or Backtab is taken, with Shift allowed; with Ctrl or Alt held it goes
        // on as usual.
        if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return QObject::eventFilter(watched, event);
        // The handler's answer is ignored and the event is always consumed, so Tab never moves the
        // focus out of the strip.
        guardEvent([&] { m_keyDown(KeyCode::keyText(*key)); });
        return true;
    }

private:
    std::function<bool(const QString &)> m_keyDown;
};

} // namespace

void PatchbayAreaControls::createPatchbayAreaControls(ContainerControl1 &editor)
{
    // Stored first: every handler and stripSide reach the editor through this pointer.
    m_patchbayEditor = &editor;

    CanvasPatchbay = new Canvas(&editor);
    CanvasPatchbay->setObjectName(QStringLiteral("CanvasPatchbay"));
    CanvasPatchbay->setBackdrop(Pictures::Patchbay());
    // Placed before any child is made, since the children are given editor coordinates, which need
    // their parent already placed.
    setEditorGeometry(CanvasPatchbay, QRect(5, 148, 1920, 303));
    CanvasPatchbay->setAutoFillBackground(false);
    CanvasPatchbay->setFocusPolicy(Qt::NoFocus);
    bindCanvasPatchbay();

    // bindStrip reaches a strip, its field and its jack strip through the editor's side(number),
    // so all three exist before it runs.
    GridList = makeLabelStrip(CanvasPatchbay, "GridList", QRect(115, 190, 1645, 50));
    // The field's rectangle lies inside the strip above it: y 198 falls within 190 to 240.
    MergedLBEF1 = makeEditField(GridList, "MergedLBEF1", QRect(244, 198, 80, 22), false);
    // The jack strip starts where the label strip ends: 190 + 50 = 240.
    GridListPatchPoints = makeJackStrip(CanvasPatchbay, "GridListPatchPoints", QRect(115, 240, 1645, 30));
    bindStrip(1);

    GridList2 = makeLabelStrip(CanvasPatchbay, "GridList2", QRect(115, 305, 1645, 50));
    // The same layout 115 pixels lower: label strip at 305, field at 313, jacks at 355. Unlike the
    // first field, this one shows the macOS focus ring.
    MergedLBEF2 = makeEditField(GridList2, "MergedLBEF2", QRect(244, 313, 80, 22), true);
    GridListPatchPoints2 = makeJackStrip(CanvasPatchbay, "GridListPatchPoints2", QRect(115, 355, 1645, 30));
    bindStrip(2);

    LabelCurrentBay = makeLabel(CanvasPatchbay, "LabelCurrentBay", QRect(66, 153, 148, 28), QString(),
                                QColor(205, 205, 205), 14);

    // The project fields and their captions sit on the editor itself, outside the patchbay canvas,
    // so hiding the label area with setLabelAreaShown leaves them shown.
    TextPatchbayNotes = new PlainTextField(&editor);
    TextPatchbayNotes->setObjectName(QStringLiteral("TextPatchbayNotes"));
    setEditorGeometry(TextPatchbayNotes, QRect(182, 503, 400, 129));
    TextPatchbayNotes->setFrameShape(QFrame::NoFrame);
    TextPatchbayNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextPatchbayNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lines wrap at the field's width, so no horizontal bar is needed; fillNotes later picks how
    // words break by their length.
    TextPatchbayNotes->setLineWrapMode(PlainTextField::WidgetWidth);
    setColours(TextPatchbayNotes, QColor(240, 240, 240), QColor(0, 0, 0));
    TextPatchbayNotes->setFont(systemFont(0, false));
    // Tab leaves the notes field instead of typing a tab character.
    TextPatchbayNotes->setTabChangesFocus(true);
    TextPatchbayNotes->setFocusPolicy(Qt::ClickFocus);
    TextPatchbayNotes->setAttribute(Qt::WA_MacShowFocusRect, true);
    CientNotesLabel = makeLabel(&editor, "CientNotesLabel", QRect(77, 504, 101, 20),
                                QStringLiteral("Patchbay Notes :"), QColor(255, 255, 255), 0);

    TextClientName = new QLineEdit(&editor);
    TextClientName->setObjectName(QStringLiteral("TextClientName"));
    setEditorGeometry(TextClientName, QRect(182, 468, 400, 25));
    TextClientName->setFrame(true);
    setColours(TextClientName, QColor(240, 240, 240), QColor(0, 0, 0));
    TextClientName->setFont(systemFont(0, true));
    TextClientName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TextClientName->setEchoMode(QLineEdit::Normal);
    // A line edit keeps 32767 characters unless told otherwise: a longer
    // name from a file would come back cut at the next commit and save.
    TextClientName->setMaxLength(std::numeric_limits<int>::max());
    TextClientName->setFocusPolicy(Qt::ClickFocus);
    TextClientName->setAttribute(Qt::WA_MacShowFocusRect, true);
    CientNameLabel = makeLabel(&editor, "CientNameLabel", QRect(77, 471, 101, 20),
                               QStringLiteral("Client Project :"), QColor(255, 255, 255), 0);
    // Bound last, once both fields exist.
    bindProjectFields();
}

void PatchbayAreaControls::openPatchbayAreaControls()
{
    // The controls open in the order they were made, each strip before its field and its jack
    // strip, and then the caption is set.
    GridList->raiseOpen();
    MergedLBEF1->Open();
    GridListPatchPoints->raiseOpen();
    GridList2->raiseOpen();
    MergedLBEF2->Open();
    GridListPatchPoints2->raiseOpen();
    LabelCurrentBay_Open();
}

// --- Binding ------------------------------------------------------------------------

void PatchbayAreaControls::bindCanvasPatchbay()
{
    // The canvas's context menu is built and answered by a PatchbayMenuCommands made anew for each
    // event over the stored editor.
    CanvasPatchbay->handlers.ConstructContextualMenu = [this](QMenu *base, int x, int y) {
        return CanvasPatchbay_ConstructContextualMenu(base, x, y);
    };
    CanvasPatchbay->handlers.ContextualMenuAction = [this](QAction *item) {
        return CanvasPatchbay_ContextualMenuAction(item);
    };
}

// Both strips are bound by this one body. Each line names a handler's twins
// together and binds the one of the strip in hand, so no handler can be bound
// for one strip and forgotten for the other.
void PatchbayAreaControls::bindStrip(int number)
{
    using Area = PatchbayAreaControls;
    // twin picks the upper or lower member pointer once, by number, and returns a generic lambda
    // that forwards whatever arguments the slot passes. For example, with number 2, h.CellClick
    // calls GridList2_CellClick(row, column, x, y) and returns its bool.
    const auto twin = [this, number](auto upper, auto lower) {
        return [this, handler = number == 1 ? upper : lower](auto &&...args) {
            return (this->*handler)(std::forward<decltype(args)>(args)...);
        };
    };
    // Resolved once here to reach the controls; the handlers themselves call stripSide again on
    // each event.
    const StripSide side = stripSide(number);

    auto &h = side.strip().handlers;
    h.CellClick = twin(&Area::GridList_CellClick, &Area::GridList2_CellClick);
    h.CellBackgroundPaint = twin(&Area::GridList_CellBackgroundPaint, &Area::GridList2_CellBackgroundPaint);
    h.KeyDown = twin(&Area::GridList_KeyDown, &Area::GridList2_KeyDown);
    h.CellKeyDown = twin(&Area::GridList_CellKeyDown, &Area::GridList2_CellKeyDown);
    h.CellClipboardKey = twin(&Area::GridList_CellClipboardKey, &Area::GridList2_CellClipboardKey);
    h.CellLostFocus = twin(&Area::GridList_CellLostFocus, &Area::GridList2_CellLostFocus);
    h.CellTextChange = twin(&Area::GridList_CellTextChange, &Area::GridList2_CellTextChange);
    h.ConstructContextualMenu = twin(&Area::GridList_ConstructContextualMenu, &Area::GridList2_ConstructContextualMenu);
    h.ContextualMenuAction = twin(&Area::GridList_ContextualMenuAction, &Area::GridList2_ContextualMenuAction);
    h.Open = twin(&Area::GridList_Open, &Area::GridList2_Open);
    h.MouseDown = twin(&Area::GridList_MouseDown, &Area::GridList2_MouseDown);
    h.DoubleClick = twin(&Area::GridList_DoubleClick, &Area::GridList2_DoubleClick);
    h.DragRow = twin(&Area::GridList_DragRow, &Area::GridList2_DragRow);
    h.DragOver = twin(&Area::GridList_DragOver, &Area::GridList2_DragOver);
    h.DropObject = twin(&Area::GridList_DropObject, &Area::GridList2_DropObject);
    h.DragEnded = twin(&Area::GridList_DragEnded, &Area::GridList2_DragEnded);
    // The Tab filter is owned by the strip it watches, and it sends Tab to the same KeyDown twin
    // as the strip's own key handler.
    side.strip().installEventFilter(
        new StripTabKeys(&side.strip(), twin(&Area::GridList_KeyDown, &Area::GridList2_KeyDown)));

    side.editField().handlers.KeyDown = twin(&Area::MergedLBEF1_KeyDown, &Area::MergedLBEF2_KeyDown);

    // A jack strip gets only three handlers: opening, background painting and text painting.
    auto &jacks = side.jackStrip().handlers;
    jacks.Open = twin(&Area::GridListPatchPoints_Open, &Area::GridListPatchPoints2_Open);
    jacks.CellBackgroundPaint =
        twin(&Area::GridListPatchPoints_CellBackgroundPaint, &Area::GridListPatchPoints2_CellBackgroundPaint);
    jacks.CellTextPaint = twin(&Area::GridListPatchPoints_CellTextPaint, &Area::GridListPatchPoints2_CellTextPaint);
}

void PatchbayAreaControls::bindProjectFields()
{
    // Text pasted or dropped passes no key handler: the fields' rule takes
    // its commas out, and makes the client name's line ends spaces, as it is
    // one line of the project file; the notes keep theirs. The correction
    // sets the text once more; that is part of this change, not a second one.
    bindProjectField(TextClientName, &QLineEdit::textChanged,
                     [](QLineEdit *field) { FieldTextRule::cleanField(field, FieldTextRule::LineEnds::Space); },
                     &PatchbayAreaControls::TextClientName_KeyDown, &PatchbayAreaControls::TextClientName_LostFocus,
                     &PatchbayAreaControls::TextClientName_TextChange);
    bindProjectField(TextPatchbayNotes, &PlainTextField::textChanged,
                     [](PlainTextField *field) { FieldTextRule::cleanField(field); },
                     &PatchbayAreaControls::TextPatchbayNotes_KeyDown,
                     &PatchbayAreaControls::TextPatchbayNotes_LostFocus,
                     &PatchbayAreaControls::TextPatchbayNotes_TextChange);
}

template <typename Field, typename Changed, typename Clean>
void PatchbayAreaControls::bindProjectField(Field *field, Changed changed, Clean clean,
                                            bool (PatchbayAreaControls::*keyDown)(const QString &),
                                            void (PatchbayAreaControls::*lostFocus)(),
                                            void (PatchbayAreaControls::*textChange)())
{
    // The filter is parented to the field, so it lives and dies with it; its lambdas call the
    // member handlers through this.
    field->installEventFilter(new ProjectFieldEvents(
        field, [this, keyDown](const QString &key) { return (this->*keyDown)(key); },
        [this, lostFocus] { (this->*lostFocus)(); }));
    // Connected with the field as context, so the connection ends when the field is destroyed.
    QObject::connect(field, changed, field, [this, field, clean, textChange] {
        guardEvent([&] {
            // Blocks the field's signals until the lambda returns, so clean's rewrite of the text
            // cannot emit changed again and re-enter this slot.
            const QSignalBlocker quiet(field);
            clean(field);
            (this->*textChange)();
        });
    });
}

// --- Label area ------------------------------------------------------------------------

bool PatchbayAreaControls::CanvasPatchbay_ConstructContextualMenu(QMenu *base, int x, int y)
{
    // Nothing of the PatchbayMenuCommands is kept between building the menu and acting on the
    // chosen item.
    return PatchbayMenuCommands(*m_patchbayEditor).ConstructContextualMenu(base, x, y);
}

bool PatchbayAreaControls::CanvasPatchbay_ContextualMenuAction(QAction *item)
{
    return PatchbayMenuCommands(*m_patchbayEditor).ContextualMenuAction(item);
}

// --- Label strips ----------------------------------------------------------------------
// Each twin pair forwards to one body, in the command unit of its kind, with
// the strip that raised the event. The strips' painting is in
// EditorStripPainting.cpp.

void PatchbayAreaControls::GridList_DoubleClick() { EditingCommands(*m_patchbayEditor).DoubleClick(stripSide(1)); }
void PatchbayAreaControls::GridList2_DoubleClick() { EditingCommands(*m_patchbayEditor).DoubleClick(stripSide(2)); }

bool PatchbayAreaControls::GridList_CellClick(int row, int column, int x, int y)
{
    // Clicks go to SelectionCommands with the clicked strip's side, and its bool answer goes back
    // to the strip.
    return SelectionCommands(*m_patchbayEditor).CellClick(stripSide(1), row, column, x, y);
}
bool PatchbayAreaControls::GridList2_CellClick(int row, int column, int x, int y)
{
    return SelectionCommands(*m_patchbayEditor).CellClick(stripSide(2), row, column, x, y);
}

bool PatchbayAreaControls::GridList_KeyDown(const QString &key)
{
    return EditingCommands(*m_patchbayEditor).KeyDown(stripSide(1), key);
}
bool PatchbayAreaControls::GridList2_KeyDown(const QString &key)
{
    return EditingCommands(*m_patchbayEditor).KeyDown(stripSide(2), key);
}

bool PatchbayAreaControls::GridList_CellKeyDown(int row, int column, const QString &key)
{
    return EditingCommands(*m_patchbayEditor).CellKeyDown(stripSide(1), row, column, key);
}
bool PatchbayAreaControls::GridList2_CellKeyDown(int row, int column, const QString &key)
{
    return EditingCommands(*m_patchbayEditor).CellKeyDown(stripSide(2), row, column, key);
}

bool PatchbayAreaControls::GridList_CellClipboardKey(int, int, QKeySequence::StandardKey command)
{
    // The row and column the strip passes are dropped: the clipboard command works from the strip
    // side alone.
    return EditingCommands(*m_patchbayEditor).CellClipboardKey(stripSide(1), command);
}
bool PatchbayAreaControls::GridList2_CellClipboardKey(int, int, QKeySequence::StandardKey command)
{
    return EditingCommands(*m_patchbayEditor).CellClipboardKey(stripSide(2), command);
}

void PatchbayAreaControls::GridList_CellLostFocus(int row, int column)
{
    EditingCommands(*m_patchbayEditor).CellLostFocus(stripSide(1), row, column);
}
void PatchbayAreaControls::GridList2_CellLostFocus(int row, int column)
{
    EditingCommands(*m_patchbayEditor).CellLostFocus(stripSide(2), row, column);
}

void PatchbayAreaControls::GridList_CellTextChange(int row, int column)
{
    EditingCommands(*m_patchbayEditor).CellTextChange(stripSide(1), row, column);
}
void PatchbayAreaControls::GridList2_CellTextChange(int row, int column)
{
    EditingCommands(*m_patchbayEditor).CellTextChange(stripSide(2), row, column);
}

bool PatchbayAreaControls::GridList_ConstructContextualMenu(QMenu *base, int x, int y)
{
    return StripMenuCommands(*m_patchbayEditor).ConstructContextualMenu(stripSide(1), base, x, y);
}
bool PatchbayAreaControls::GridList2_ConstructContextualMenu(QMenu *base, int x, int y)
{
    return StripMenuCommands(*m_patchbayEditor).ConstructContextualMenu(stripSide(2), base, x, y);
}

bool PatchbayAreaControls::GridList_ContextualMenuAction(QAction *item)
{
    return StripMenuCommands(*m_patchbayEditor).ContextualMenuAction(stripSide(1), item);
}
bool PatchbayAreaControls::GridList2_ContextualMenuAction(QAction *item)
{
    return StripMenuCommands(*m_patchbayEditor).ContextualMenuAction(stripSide(2), item);
}

// Each label strip is made to take text drops when it opens.
void PatchbayAreaControls::GridList_Open() { GridList->AcceptTextDrop(); }
void PatchbayAreaControls::GridList2_Open() { GridList2->AcceptTextDrop(); }

bool PatchbayAreaControls::GridList_MouseDown(int x, int y)
{
    // A press goes to DragDropCommands, while a finished click goes to SelectionCommands through
    // CellClick.
    return DragDropCommands(*m_patchbayEditor).MouseDown(stripSide(1), x, y);
}
bool PatchbayAreaControls::GridList2_MouseDown(int x, int y)
{
    return DragDropCommands(*m_patchbayEditor).MouseDown(stripSide(2), x, y);
}

bool PatchbayAreaControls::GridList_DragRow(ListDragItem &drag, int row)
{
    return DragDropCommands(*m_patchbayEditor).DragRow(stripSide(1), drag, row);
}
bool PatchbayAreaControls::GridList2_DragRow(ListDragItem &drag, int row)
{
    return DragDropCommands(*m_patchbayEditor).DragRow(stripSide(2), drag, row);
}

bool PatchbayAreaControls::GridList_DragOver(int x, int y, const QMimeData *drag, int action)
{
    return DragDropCommands(*m_patchbayEditor).DragOver(stripSide(1), x, y, drag, action);
}
bool PatchbayAreaControls::GridList2_DragOver(int x, int y, const QMimeData *drag, int action)
{
    return DragDropCommands(*m_patchbayEditor).DragOver(stripSide(2), x, y, drag, action);
}

void PatchbayAreaControls::GridList_DropObject(const QMimeData *drag, int x, int y, int action)
{
    DragDropCommands(*m_patchbayEditor).DropObject(stripSide(1), drag, x, y, action);
}
void PatchbayAreaControls::GridList2_DropObject(const QMimeData *drag, int x, int y, int action)
{
    DragDropCommands(*m_patchbayEditor).DropObject(stripSide(2), drag, x, y, action);
}
// DragEnded takes no strip side; both twins make the same call.
void PatchbayAreaControls::GridList_DragEnded() { DragDropCommands(*m_patchbayEditor).DragEnded(); }
void PatchbayAreaControls::GridList2_DragEnded() { DragDropCommands(*m_patchbayEditor).DragEnded(); }

// --- Edit fields ---------------------------------------------------------------------------

bool PatchbayAreaControls::MergedLBEF1_KeyDown(const QString &key)
{
    // The edit field's keys go to EditingCommands with the side of the strip that owns the field.
    return EditingCommands(*m_patchbayEditor).EditFieldKeyDown(stripSide(1), key);
}
bool PatchbayAreaControls::MergedLBEF2_KeyDown(const QString &key)
{
    return EditingCommands(*m_patchbayEditor).EditFieldKeyDown(stripSide(2), key);
}

// 1 gives GridList's side and 2 gives GridList2's. The side is looked up from the editor at each
// call, not held here.
StripSide PatchbayAreaControls::stripSide(int number) const { return m_patchbayEditor->side(number); }

// --- Jack strips ------------------------------------------------------------------------------

void PatchbayAreaControls::openJackStrip(PlainList *strip)
{
    // A jack strip has a single row, added empty. Its column count then follows the editor's
    // ColumsCountLabels, and LabelSpacing runs only after the row and columns exist.
    strip->AddRow(QStringList());
    strip->setColumnCount(m_patchbayEditor->ColumsCountLabels);
    m_patchbayEditor->LabelSpacing();
}

void PatchbayAreaControls::GridListPatchPoints_Open() { openJackStrip(GridListPatchPoints); }
void PatchbayAreaControls::GridListPatchPoints2_Open() { openJackStrip(GridListPatchPoints2); }

// --- Caption and project fields ----------------------------------------------------------------

void PatchbayAreaControls::setLabelAreaShown(bool shown) { CanvasPatchbay->setVisible(shown); }

void PatchbayAreaControls::repaintLabelArea() { CanvasPatchbay->update(); }

int PatchbayAreaControls::labelAreaLeft() const { return CanvasPatchbay->x(); }

void PatchbayAreaControls::showBayCaption(int bay)
{
    // For example, bay 3 shows "Patchbay 3".
    LabelCurrentBay->setText(QStringLiteral("Patchbay %1").arg(bay));
}

// Read trimmed, so a field holding "Studio " reads as "Studio"; showProjectFields given "Studio"
// then leaves the field and its trailing blank alone.
QString PatchbayAreaControls::clientName() const { return CellText::trimmed(TextClientName->text()); }

QString PatchbayAreaControls::notesCell() const
{
    // The field's lines become cell text through FieldTextRule::linesToCell before trimming;
    // fillNotes goes the other way with cellToLines.
    return CellText::trimmed(FieldTextRule::linesToCell(TextPatchbayNotes->toPlainText()));
}

void PatchbayAreaControls::showProjectFields(const QString &clientName, const QString &notesCell)
{
    // A field that already keeps to its cell is left alone: a save or a
    // recall in the middle of a visit must not drop the blank just typed
    // before the next word.
    if (this->clientName() != clientName)
        showClientName(clientName);
    // The notes are compared in cell form, trimmed, just as the client name is.
    if (this->notesCell() != notesCell)
        fillNotes(notesCell);
}

void PatchbayAreaControls::showClientName(const QString &clientName)
{
    // Unlike showProjectFields, this compares the raw, untrimmed text. The same text is not set
    // again, which keeps the cursor where it is, and the blocker keeps this write from reaching
    // TextClientName_TextChange.
    if (TextClientName->text() == clientName)
        return;
    const QSignalBlocker quiet(TextClientName);
    TextClientName->setText(clientName);
}

void PatchbayAreaControls::showNotesCell(const QString &notesCell)
{
    // Compares untrimmed cell text, so unlike notesCell a difference only in outer blanks still
    // refills the field.
    if (FieldTextRule::linesToCell(TextPatchbayNotes->toPlainText()) != notesCell)
        fillNotes(notesCell);
}

void PatchbayAreaControls::fillNotes(const QString &notesCell)
{
    // Signals stay blocked for the whole refill, the clear as well as the new text, so neither
    // reaches TextPatchbayNotes_TextChange.
    const QSignalBlocker quiet(TextPatchbayNotes);
    const QString notes = FieldTextRule::cellToLines(notesCell);
    // Emptied first, so that the old notes are not laid out again under the
    // new notes' wrap mode.
    TextPatchbayNotes->clear();
    // The wrap mode is chosen from the new notes before they are set.
    TextPatchbayNotes->setWordWrapMode(notesWrapMode(notes));
    TextPatchbayNotes->setPlainText(notes);
}

void PatchbayAreaControls::clearProjectFields()
{
    // Both fields are cleared with signals blocked, so clearing raises no ClientNameChanged or
    // NotesChanged.
    const QSignalBlocker quietName(TextClientName);
    const QSignalBlocker quietNotes(TextPatchbayNotes);
    TextClientName->clear();
    TextPatchbayNotes->clear();
}

void PatchbayAreaControls::LabelCurrentBay_Open()
{
    // The caption starts at bay 1 when the area opens.
    showBayCaption(1);
}

bool PatchbayAreaControls::TextClientName_KeyDown(const QString &key)
{
    // A true answer from FieldTextRule::refuseTypedKey makes ProjectFieldEvents consume the key,
    // so the field never sees it. Pasted or dropped text is handled by the cleaning on text change
    // instead.
    return FieldTextRule::refuseTypedKey(key);
}

void PatchbayAreaControls::TextClientName_TextChange()
{
    // Reached from the textChanged connection in bindProjectField, after the field's text has been
    // cleaned and while its signals are still blocked.
    ProjectFieldCommands(*m_patchbayEditor).ClientNameChanged();
}

// Called on each focus loss through ProjectFieldEvents; the loss itself is never stopped.
void PatchbayAreaControls::TextClientName_LostFocus() { ProjectFieldCommands(*m_patchbayEditor).ClientNameLeft(); }

bool PatchbayAreaControls::TextPatchbayNotes_KeyDown(const QString &key)
{
    // The same key rule as the client name; the notes differ only in how line ends are cleaned.
    return FieldTextRule::refuseTypedKey(key);
}

void PatchbayAreaControls::TextPatchbayNotes_TextChange()
{
    // Reached only after cleaning, as for the client name.
    ProjectFieldCommands(*m_patchbayEditor).NotesChanged();
}

// Called on each focus loss of the notes, through the same event filter.
void PatchbayAreaControls::TextPatchbayNotes_LostFocus() { ProjectFieldCommands(*m_patchbayEditor).NotesLeft(); }
