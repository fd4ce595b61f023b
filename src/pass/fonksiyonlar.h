#pragma once

#include <QString>

// The whole number a stored card text stands for when the database compares
// it with a number, as its shortest decimal text: "0000123456" and "123456"
// both give "123456", "12A4" gives "12" and a text without digits "0". A
// text standing for a fraction gives an empty text, which equals no card.
QString numericCardKey(const QString &kartno);
