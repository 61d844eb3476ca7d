#pragma once

#include "editor/widgets/GridWindow.h"
#include "platform/SingleInstance.h"

class LabelClipboard;

// "Paste Window": a view of the label clipboard, for inspection from the
// debug panel. The clipboard belongs to the editor, which keeps it whatever
// happens to this window.
class PasteWindow : public GridWindow, public SingleInstance<PasteWindow> {
    Q_OBJECT
public:
    explicit PasteWindow(QWidget *parent = nullptr);
    ~PasteWindow() override;

    // The clipboard the window shows; null shows an empty list. The caller
    // keeps it alive while it is set.
    void setClipboard(const LabelClipboard *clipboard);
    const LabelClipboard *clipboard() const { return m_clipboard; }

protected:
    QList<QStringList> currentRows() const override;

private:
    const LabelClipboard *m_clipboard = nullptr;
};
