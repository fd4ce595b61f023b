#pragma once

#include <QDate>
#include <QSqlQuery>
#include <QTime>

#include <optional>

class Tdatalar;
class TerminalLine;

// The two writers of a card read: the movement row with the reply to the
// terminal, and the entry/exit pair row. Both post at once and throw
// DatabaseError when the database refuses.
class RecordWriters
{
public:
    RecordWriters(Tdatalar &datalar, TerminalLine &line);

    // The person whose card number equals the read's, compared as numbers
    // ("123456" and "0000123456" both hold card 123456).
    struct CardHolder
    {
        int id = -1; // -1: no such card
        QString name; // first name and surname, or the text of an unknown card
    };
    CardHolder cardHolder(qint32 cardNumber);

    // Stores the movement row, then answers the terminal; no reply goes out
    // when the row cannot be stored. A negative door id leaves kapi empty.
    void hareketikaydet(quint8 terminal, int status, qint32 cardNumber, const CardHolder &holder, QDate date,
                        QTime time, int cihaz, int doorId, int messageCode);

    struct Pair
    {
        int personId = -1; // negative: no person
        qint32 cardNumber = 0;
        int doorId = -1;
        QDate date;
        std::optional<QTime> entry; // stored in whole minutes; empty: no time
        std::optional<QTime> exit;
        int messageCode = 0;
        int girisIzin = 0;
        int cikisvarmi = 0;
        int ellegiris = 0;
        int ellecikis = 0;
    };

    // Appends one pair row. The person's pair list is read again only when
    // a window stands on that person.
    void giriscikisikaydet(const Pair &pair);

private:
    Tdatalar &m_datalar;
    TerminalLine &m_line;
    std::optional<QSqlQuery> m_insertPair;
};
