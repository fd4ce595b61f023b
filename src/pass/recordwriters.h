#pragma once

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QTime>
#include <QVariantHash>

#include <functional>
#include <optional>

class DoorConnection;
class TerminalLine;

// The rows one card read leaves: the visits it closes, its movement row and
// its new entry/exit pair. They are stored together or not at all.
struct ReadRows
{
    struct ClosedVisit
    {
        qlonglong id = 0;
        int exitMinute = 0;
        int ellecikis = 0;
    };

    struct Movement
    {
        quint8 terminal = 0;
        int status = 0;
        qint32 cardNumber = 0;
        QString name; // of the holder by number, or the text of an unknown card
        QDate date;
        QTime time;
        int doorId = -1; // negative: kapi stays empty
        int messageCode = 0;
    };

    struct Pair
    {
        qlonglong personId = -1; // negative: no person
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

    qlonglong personId = -1; // whose visits the read closes or adds
    QList<ClosedVisit> closedVisits;
    Movement movement;
    std::optional<Pair> pair;
};

// Stores the rows of a card read and answers the terminal.
class RecordWriters
{
public:
    // A committed and answered read: its movement row (column name to
    // value, with its id), whose visits it closed or added, and what it did
    // to them (see visitChanges; empty when nothing).
    using Stored = std::function<void(const QVariantHash &movement, qlonglong personId, const QVariantHash &visits)>;

    RecordWriters(DoorConnection &door, TerminalLine &line, Stored stored);

    // Writes the rows into the read's transaction, which the look-up opened,
    // and commits it; then answers the terminal and tells the stored read.
    // When the database refuses any of them, no reply goes out and
    // DatabaseError is thrown with the transaction open for the decision to
    // roll back.
    void store(const ReadRows &rows);

private:
    QString visitClosing(const ReadRows::ClosedVisit &visit) const;
    QString hareketikaydet(const ReadRows::Movement &movement) const;
    QString giriscikisikaydet(const ReadRows::Pair &pair) const;
    QString text(const QString &value) const;
    // The ids the statements' selects gave, in order.
    QList<qlonglong> commit(const QStringList &statements);
    static QVariantHash movementRow(const ReadRows::Movement &movement, qlonglong id);
    // "kapanan": the closed visits as [id, exit minute] pairs; "yeni": the
    // new pair row (id, personel_id, kartno, kapi, giris and cikis in
    // minutes of the day or -1, giris_izin, mesaj).
    static QVariantHash visitChanges(const ReadRows &rows, qlonglong pairId);

    DoorConnection &m_door;
    TerminalLine &m_line;
    Stored m_stored;
    QSqlQuery m_query;
};
