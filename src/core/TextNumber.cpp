#include "core/TextNumber.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace TextNumber {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of the longest prefix of text (from start) made only of digits.
qsizetype digitRun(QStringView text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - start;
}

} // namespace

double toNumber(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;
    const qsizetype start = pos;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;

    const qsizetype integerDigits = digitRun(text, pos);
    pos += integerDigits;
    qsizetype fractionDigits = 0;
    // With "7.5.5" the fraction run stops at the second dot, so the span read is "7.5".
    if (pos < text.size() && text[pos] == u'.') {
        fractionDigits = digitRun(text, pos + 1);
        if (integerDigits > 0 || fractionDigits > 0)
            pos += 1 + fractionDigits;
    }
    // A sign or a dot with no digits on either side, such as "-" or ".", reads as 0.
    if (integerDigits == 0 && fractionDigits == 0)
        return 0.0;

    // An exponent counts only when digits follow it: "2e" is 2, "2e3" is 2000.
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        qsizetype exponentPos = pos + 1;
        if (exponentPos < text.size() && (text[exponentPos] == u'+' || text[exponentPos] == u'-'))
            ++exponentPos;
        const qsizetype exponentDigits = digitRun(text, exponentPos);
        if (exponentDigits > 0)
            pos = exponentPos + exponentDigits;
    }

    bool ok = false;
    const double value = QLocale::c().toDouble(text.mid(start, pos - start), &ok);
    return ok ? value : 0.0;
}

int toWholeNumber(QStringView text, int low, int high)
{
    const double value = toNumber(text);
    if (std::isnan(value))
        return low;
    // Clamping first keeps the cast to int in range: "2.5e9" becomes 1000000, and "-3.7" becomes
    // -3.
    return int(std::trunc(std::clamp(value, double(low), double(high))));
}

QString fromNumber(double value)
{
    // -0.0 compares equal to 0.0, so both zeros take this branch.
    if (value == 0.0)
        return QStringLiteral("0"); // never "-0"
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString fromComputedNumber(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // never "-0"
    return QString::number(value, 'g', ComputedDigits);
}

} // namespace TextNumber
