#pragma once

#include "platform/Graphics.h"

#include <QColor>
#include <QString>
#include <QVector>

// A Graphics that draws nothing and records what it is asked to draw (a text
// with the font it was asked in), in a font where every character is 6
// pixels wide, 7 in bold, lines are 12 high with an ascent of 9.
class RecordingGraphics : public Graphics {
public:
    struct Text {
        QString text;
        double x, y, width;
        bool condense;
        QColor color;
        LabelFont font;
    };
    struct Line {
        double x1, y1, x2, y2;
        QColor color;
    };
    struct Rect {
        double x, y, w, h;
        QColor color;
    };

    RecordingGraphics(int width, int height) : Graphics(width, height) {}

    // A sub-surface records into its root, in the root's coordinates.
    std::unique_ptr<Graphics> Clip(int x, int y, int width, int height) override
    {
        auto sub = std::make_unique<RecordingGraphics>(width, height);
        sub->m_root = m_root ? m_root : this;
        sub->m_dx = m_dx + x;
        sub->m_dy = m_dy + y;
        sub->setForeColor(ForeColor());
        return sub;
    }

    double StringWidth(const QString &text) override { return (Bold() ? 7.0 : 6.0) * text.size(); }
    int TextHeight() override { return 12; }
    int TextAscent() override { return 9; }
    void DrawString(const QString &text, double x, double y, double width, bool condense) override
    {
        root().texts.push_back({text, x + m_dx, y + m_dy, width, condense, ForeColor(), labelFont()});
    }
    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        root().lines.push_back({x1 + m_dx, y1 + m_dy, x2 + m_dx, y2 + m_dy, ForeColor()});
    }
    void FillRect(double x, double y, double w, double h) override
    {
        root().fills.push_back({x + m_dx, y + m_dy, w, h, ForeColor()});
    }

    QStringList textsDrawn() const
    {
        QStringList result;
        for (const Text &t : texts)
            result << t.text;
        return result;
    }

    QVector<Text> texts;
    QVector<Line> lines;
    QVector<Rect> fills;

private:
    RecordingGraphics &root() { return m_root ? *m_root : *this; }
    RecordingGraphics *m_root = nullptr;
    int m_dx = 0;
    int m_dy = 0;
};
