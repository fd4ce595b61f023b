#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class QSqlQuery;

// One card read as the journal keeps it until the database has stored it.
struct JournaledRead
{
    qint64 number = 0; // the read number (okuma_no)
    int line = 0; // hat
    int terminal = 0; // byte 0 of the frame
    QString cardText; // 10 characters
    QDate date;
    QTime time; // with seconds
    int status = 0; // pass status decided (gecisdurum 1..5)
    int messageCode = 0; // durummesaj 1..10
    QByteArray rows; // the read's rows to store, an opaque JSON blob the caller makes
    QString refusal; // empty while waiting; the database's text once refused
};

// The card road's durable local journal, an SQLite file of one line. While
// the database does not answer, each read is written here before the
// terminal hears its reply, and replayed into the database later, each read
// once, known by its line and read number. Every read of the line, online
// ones too, takes its number from the journal's counter. Used on the road's
// thread only, through a connection of its own.
class ReadJournal
{
public:
    // The nominal size: the error status warns from 80 % of it on; the
    // journal itself never refuses a read for size.
    static constexpr int capacity = 100000;

    ReadJournal(const QString &path, int line);
    ~ReadJournal();

    ReadJournal(const ReadJournal &) = delete;
    ReadJournal &operator=(const ReadJournal &) = delete;

    // Creates the folder and file when missing. Returns the failure (naming
    // the path and the reason), empty once open.
    QString open();
    bool isOpen() const;
    QString path() const { return m_path; }

    // A read number this line never had before, not even before a restart
    // of the program or after the file was deleted and made anew. Numbers
    // grow. nullopt when the counter cannot be kept (lastError says why).
    std::optional<qint64> nextNumber();
    // Numbers handed out from now on are all above number (the database may
    // hold numbers from a journal file that was lost).
    bool raiseAbove(qint64 number);

    // Durable once it returns true. False, with lastError, when it cannot be
    // written (disk full): the caller then leaves the read unanswered. A
    // read that carries a refusal goes among the refused ones.
    bool append(const JournaledRead &read);
    // Waiting reads (refusal empty), in number order, at most limit.
    QList<JournaledRead> waiting(int limit) const;
    // Reads the database has stored: they leave the journal, all or none.
    bool remove(const QList<qint64> &numbers);
    // The database refused this read: it stays in the journal, with the
    // reason, out of the waiting ones.
    bool refuse(qint64 number, const QString &reason);

    int waitingCount() const { return m_waitingCount; }
    int refusedCount() const { return m_refusedCount; }
    QList<JournaledRead> refused() const;

    QString lastError() const { return m_lastError; }

private:
    QString failOpen(const QString &reason);
    QString prepareFile(QSqlQuery &query);
    QString inTransaction(const std::function<QString(QSqlQuery &)> &work);
    bool reserveUpTo(qint64 end);
    bool fail(const QString &text) const;
    bool requireOpen() const;
    QList<JournaledRead> select(const QString &condition, int limit) const;

    QString m_path;
    int m_line;
    QString m_connectionName;
    QSqlDatabase m_baglanti;
    // Numbers below m_reservedEnd may have been handed out; the file holds
    // m_reservedEnd, so a restart continues from there.
    qint64 m_next = 0;
    qint64 m_reservedEnd = 0;
    int m_waitingCount = 0;
    int m_refusedCount = 0;
    // A failed listing has no other way to say why.
    mutable QString m_lastError;
};
