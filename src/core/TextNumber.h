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

// Writes a number in its shortest form: 7 gives "7", 6.65 gives "6.65".
QString fromNumber(double value);

} // namespace TextNumber
