#pragma once

#include <QString>

// One line of the simulator's standard input.
struct Command
{
    enum Kind { Blank, Card, Quit, Invalid };

    Kind kind = Blank;
    quint8 terminal = 0;
    quint32 cardNumber = 0;
    // What is wrong with an invalid line.
    QString problem;
};

// "card T CARDNO" (T decimal 0..255, CARDNO decimal 0..4294967295) or "quit".
Command parseCommand(const QString &line);

QString commandUsage();
