#include "editor/commands/StripMenuCommands.h"

#include "editor/form/ContainerControl1.h"
#include "editor/strips/LabelColours.h"
#include "platform/MenuCaptions.h"
#include "project/LabelPresets.h"

#include <QAction>
#include <QMenu>

#include <iterator>
#include <span>

namespace {

const QString Separator = QStringLiteral("-");
const QString InsertCaption = QStringLiteral("Insert");
// A separator in the Insert submenu after every fifth preset.
constexpr int PresetsPerGroup = 5;

struct CaptionCommand {
    const char *caption;
    void (ContainerControl1::*command)();
};

// The formatting commands of the current cell, shown without a
// multi-selection.
constexpr CaptionCommand CellItems[] = {
    {"Merge | UnMerge", &ContainerControl1::CenterMerge},
    {"Draw | Remove Line", &ContainerControl1::Draw},
    {"Bold | Non Bold", &ContainerControl1::Bold},
};

// The formatting commands of a multi-selection: the setting three, a
// separator, the removing three. Each merge command is the first of its
// three.
constexpr CaptionCommand SelectionItems[] = {
    {"Merge Selection", &ContainerControl1::CenterMergeMultiple},
    {"Draw Lines in Selection", &ContainerControl1::DrawMultiple},
    {"Bold Selection", &ContainerControl1::BoldMultiple},
    {"UnMerge Selection", &ContainerControl1::UnCenterMergeMultiple},
    {"Remove Lines in Selection", &ContainerControl1::RemoveDrawMultiple},
    {"Non Bold Selection", &ContainerControl1::UnBoldMultiple},
};
constexpr int SelectionGroup = 3;

// The menu's last group, matched after the colours and the presets.
constexpr CaptionCommand EditItems[] = {
    {"Delete", &ContainerControl1::Delete},
    {"Copy", &ContainerControl1::Copy},
    {"Paste", &ContainerControl1::Paste},
};

// An entry is known by its caption; a separator keeps "-", which runs nothing.
QAction *addItem(QMenu *menu, const QString &caption)
{
    if (caption != Separator)
        return MenuCaptions::add(menu, caption);
    QAction *separator = menu->addSeparator();
    separator->setData(caption);
    return separator;
}

bool sameCaption(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Runs the command of the item with the caption, if one has it.
bool runMatching(ContainerControl1 &e, std::span<const CaptionCommand> items, const QString &caption)
{
    for (const CaptionCommand &item : items) {
        if (sameCaption(caption, QString::fromLatin1(item.caption))) {
            (e.*item.command)();
            return true;
        }
    }
    return false;
}

} // namespace

bool StripMenuCommands::ConstructContextualMenu(const StripSide &, QMenu *base, int, int)
{
    const ContainerControl1 &e = m_editor;
    if (e.shift == 0) {
        for (const CaptionCommand &item : CellItems)
            addItem(base, QString::fromLatin1(item.caption));
    } else if (e.shift == 1) {
        // A label is merged within one text row only.
        const bool bothRows = e.selection().crossesRows();
        for (int k = 0; k < int(std::size(SelectionItems)); ++k) {
            if (k == SelectionGroup)
                addItem(base, Separator);
            QAction *item = addItem(base, QString::fromLatin1(SelectionItems[k].caption));
            if (k % SelectionGroup == 0)
                item->setEnabled(!bothRows);
        }
    }

    addItem(base, Separator);
    // Filled before it is added, so the menu never shows it half built.
    auto *presets = new QMenu(InsertCaption, base);
    const QStringList &names = LabelPresets::names();
    for (int k = 0; k < names.size(); ++k) {
        if (k > 0 && k % PresetsPerGroup == 0)
            addItem(presets, Separator);
        addItem(presets, names[k]);
    }
    base->addMenu(presets)->setData(InsertCaption);

    addItem(base, Separator);
    for (int code = 0; code < LabelColours::Count; ++code)
        addItem(base, LabelColours::caption(code));
    addItem(base, Separator);
    for (const CaptionCommand &item : EditItems)
        addItem(base, QString::fromLatin1(item.caption));
    return true;
}

bool StripMenuCommands::ContextualMenuAction(const StripSide &, QAction *item)
{
    if (item)
        runCaption(MenuCaptions::of(item));
    return true;
}

void StripMenuCommands::runCaption(const QString &caption)
{
    ContainerControl1 &e = m_editor;
    if (runMatching(e, CellItems, caption) || runMatching(e, SelectionItems, caption))
        return;
    for (int code = 0; code < LabelColours::Count; ++code) {
        if (sameCaption(caption, LabelColours::caption(code))) {
            e.ColorClick = code;
            e.ColorSelect();
            return;
        }
    }
    // Insert takes the preset the pop-up shows.
    const QStringList &names = LabelPresets::names();
    for (int k = 0; k < names.size(); ++k) {
        if (sameCaption(caption, names[k])) {
            e.showLabelPreset(k);
            e.Insert();
            return;
        }
    }
    runMatching(e, EditItems, caption);
}
