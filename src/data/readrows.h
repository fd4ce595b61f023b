#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The rows one card read leaves: the visits it closes, its movement row and
// its new entry/exit pair. They are stored together or not at all.
struct ReadRows
{
    struct ClosedVisit
    {
        // The pair's id; 0 for a pair opened by a read decided without the
        // database and not stored yet, which openedBy names instead.
        qlonglong id = 0;
        qint64 openedBy = 0;
        int exitMinute = 0;
        int ellecikis = 0;
    };

    struct Movement
    {
        // hareketler.isim holds this many characters: the row keeps as many.
        static constexpr int nameWidth = 30;

        quint8 terminal = 0;
        int status = 0;
        quint32 cardNumber = 0;
        QString name; // of the holder by number, or the text of an unknown card
        QDate date;
        QTime time;
        int doorId = -1; // negative: kapi stays empty
        int messageCode = 0;
    };

    struct Pair
    {
        qlonglong personId = -1; // negative: no person
        quint32 cardNumber = 0;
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

    qlonglong personId = -1; // whose visits the read closes or adds
    QList<ClosedVisit> closedVisits;
    Movement movement;
    std::optional<Pair> pair;

    // The form a journal keeps until the rows are stored; fromJson gives
    // nothing for a text that is not such a form.
    QByteArray toJson() const;
    static std::optional<ReadRows> fromJson(const QByteArray &json);
};

// The card text stored in every kartno: the card number brought to exactly
// ten characters, which the largest card fills.
QString kartMetni(quint32 cardNumber);
