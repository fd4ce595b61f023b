#pragma once

#include "data/readrows.h"

#include <QSqlQuery>

#include <optional>

class DoorConnection;

// Which read of which line stored the rows: the key by which the database
// knows a read it has stored already, however often it is offered.
struct ReadKey
{
    int line = 0;
    qint64 number = 0;
    // Decided from the held copy while the database did not answer.
    bool offline = false;
};

// Stores the rows of card reads on the road's connection; answering the
// terminal is the decision's.
class RecordWriters
{
public:
    struct Ids
    {
        qlonglong movement = 0;
        qlonglong pair = 0; // 0: no new pair
    };

    explicit RecordWriters(DoorConnection &door);

    // Writes the rows into the read's transaction, which the look-up opened,
    // and commits it; card is the read's kartno as a statement's value
    // (cardValue). When the database refuses any of them, DatabaseError is
    // thrown with the transaction open for the decision to roll back.
    Ids store(const ReadRows &rows, const QString &card, const std::optional<ReadKey> &key);

    // Stores reads decided without the database, in order, in one
    // transaction of its own: a read whose key the database holds already
    // is not stored again. Throws DatabaseError, with the transaction rolled
    // back, when any is refused.
    void storeJournaled(const QList<std::pair<ReadRows, ReadKey>> &reads);

    // A card's kartno as a statement's value. Every statement of one read
    // takes the one value made for it.
    static QString cardValue(const QString &kartno);

private:
    QStringList statementsOf(const ReadRows &rows, const QString &card, const std::optional<ReadKey> &key,
                             bool guarded) const;
    QString visitClosing(const ReadRows::ClosedVisit &visit, const std::optional<ReadKey> &key) const;
    QString hareketikaydet(const ReadRows::Movement &movement, const QString &card, const std::optional<ReadKey> &key,
                           bool guarded) const;
    QString giriscikisikaydet(const ReadRows::Pair &pair, const QString &card, const std::optional<ReadKey> &key,
                              bool guarded) const;
    QString text(const QString &value) const;
    // The id each statement inserted, 0 where it inserted none, in order.
    QList<qlonglong> commit(const QStringList &statements);

    DoorConnection &m_door;
    QSqlQuery m_query;
};
