#include "editor/commands/PatchbayMenuCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/Canvas.h"
#include "platform/MenuCaptions.h"
#include "project/PatchbayBlock.h"
#include "project/PatchbayEntry.h"

#include <QAction>
#include <QMenu>

namespace {

// An entry is told by its 10th and 11th characters: "op" and "po" for the
// two commands, the patchbay's number in a patchbay entry.
QString entryKey(const QString &entry) { return entry.mid(9, 2); }

bool isKey(const QString &key, const QString &command)
{
    return key.compare(entryKey(command), Qt::CaseInsensitive) == 0;
}

} // namespace

bool PatchbayMenuCommands::ConstructContextualMenu(QMenu *base, int, int)
{
    ContainerControl1 &e = m_editor;
    if (e.shift == 1)
        return false;
    QMenu *recall = base->addMenu(QStringLiteral("Recall Patchbay Label"));
    for (int bay = 1; bay <= PatchbayBlock::BayCount; ++bay)
        MenuCaptions::add(recall, patchbayEntry(e.valueGrid(), bay));
    MenuCaptions::add(recall, copyLabelEntry());
    MenuCaptions::add(recall, importLabelEntry());
    return true;
}

bool PatchbayMenuCommands::ContextualMenuAction(const QAction *item)
{
    ContainerControl1 &e = m_editor;
    const QString key = entryKey(MenuCaptions::of(item));
    if (isKey(key, copyLabelEntry())) {
        e.showCopyLabelPanel();
        return false;
    }
    if (isKey(key, importLabelEntry())) {
        e.ImportLabel();
        return false;
    }
    // A number ends at the blank after it ("Patchbay 1    *empty").
    const double bay = TextNumber::toNumber(key);
    if (bay < 1 || bay > PatchbayBlock::BayCount)
        return false;
    // Choosing the entry in the pop-up runs its change handling, as a choice
    // there does; the recall then shows the patchbay at once.
    e.setShownBay(int(bay));
    e.RecallButton();
    return true;
}
