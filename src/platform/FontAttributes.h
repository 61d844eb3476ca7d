#pragma once

#include "platform/LabelFont.h"

// The five font settings a drawing surface and a list share: TextFont,
// TextSize, Bold, Italic and Underline. A class that carries them hears every
// change through fontAttributesChanged() (a surface drops its cached
// metrics, a list repaints).
class FontAttributes {
public:
    QString TextFont() const { return m_labelFont.name; }
    void setTextFont(const QString &name) { change(m_labelFont.name, name); }
    double TextSize() const { return m_labelFont.size; }
    void setTextSize(double size) { change(m_labelFont.size, size); }
    bool Bold() const { return m_labelFont.bold; }
    void setBold(bool on) { change(m_labelFont.bold, on); }
    bool Italic() const { return m_labelFont.italic; }
    void setItalic(bool on) { change(m_labelFont.italic, on); }
    bool Underline() const { return m_labelFont.underline; }
    void setUnderline(bool on) { change(m_labelFont.underline, on); }

    const LabelFont &labelFont() const { return m_labelFont; }
    void setLabelFont(const LabelFont &font)
    {
        if (m_labelFont == font)
            return;
        m_labelFont = font;
        fontAttributesChanged();
    }

protected:
    FontAttributes() = default;
    FontAttributes(const FontAttributes &) = default;
    FontAttributes &operator=(const FontAttributes &) = default;
    virtual ~FontAttributes() = default;
    virtual void fontAttributesChanged() = 0;

private:
    template <class T>
    void change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        fontAttributesChanged();
    }

    LabelFont m_labelFont;
};
