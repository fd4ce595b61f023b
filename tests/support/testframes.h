#pragma once

#include <QByteArray>

#include <initializer_list>

// Frames the way the terminals send them, for tests of either end.

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(char(v));
    return result;
}

inline QByteArray cardFrame(int terminal, quint32 n)
{
    return bytes(
        {terminal, 0, int(n >> 24) & 0xFF, int(n >> 16) & 0xFF, int(n >> 8) & 0xFF, int(n) & 0xFF, 0xAB, 0xAB});
}

inline QByteArray addressReport(int address)
{
    return bytes({address, 0x07, 0x02, 0x01, 0x01, 0x00, 0xAB, 0xAB});
}
