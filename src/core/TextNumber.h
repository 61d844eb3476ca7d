#pragma once

#include <QString>
#include <QStringView>

// Every value of a document is text. These two functions are the one place
// where text becomes a number and back, so that all of the program reads
// "48abc", "" and "6.65" the same way.
namespace TextNumber {

// Reads the leading number of the text in the C locale: "48abc" is 48,
// "7.5.5" is 7.5, "" and "abc" are 0. Never fails.
double toNumber(QStringView text);

// Whole numbers bound no count, column or span a document holds.
constexpr int WholeNumberLimit = 1000000;

// The leading number as a whole number: cut toward zero, then kept within
// low..high. For a field or a cell that holds a count, a column or a span.
int toWholeNumber(QStringView text, int low = -WholeNumberLimit, int high = WholeNumberLimit);

// Writes a number in its shortest form: 7 gives "7", 6.65 gives "6.65".
// Every digit the double holds is kept, so the text reads back as the same
// value: for values that were read or typed, never computed.
QString fromNumber(double value);

// Significant digits of fromComputedNumber(): as many as any double carries
// exactly; the 16th and 17th hold only the rounding of the arithmetic.
constexpr int ComputedDigits = 15;

// Writes a number the program computed (a measurement, a width in pixels)
// with at most ComputedDigits significant digits, so that the binary noise
// of the arithmetic does not show: 7 * 5.4 gives "37.8", not
// "37.800000000000004". Trailing zeros are dropped, as in fromNumber().
QString fromComputedNumber(double value);

} // namespace TextNumber
