#pragma once

#include "platform/Graphics.h"

#include <QColor>
#include <QString>
#include <QVector>

// A Graphics that draws nothing and records what it is asked to draw, in a
// font where every character is 6 pixels wide, lines are 12 high with an
// ascent of 9.
class RecordingGraphics : public Graphics {
public:
    struct Text {
        QString text;
        double x, y, width;
        bool condense;
        QColor color;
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

    double StringWidth(const QString &text) override { return 6.0 * text.size(); }
    int TextHeight() override { return 12; }
    int TextAscent() override { return 9; }
    void DrawString(const QString &text, double x, double y, double width, bool condense) override
    {
        texts.push_back({text, x, y, width, condense, ForeColor()});
    }
    void DrawLine(double x1, double y1, double x2, double y2) override { lines.push_back({x1, y1, x2, y2, ForeColor()}); }
    void FillRect(double x, double y, double w, double h) override { fills.push_back({x, y, w, h, ForeColor()}); }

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
};
