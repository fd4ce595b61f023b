/*
 * Keeps a line's card reads in a local SQLite file until the database stores them, and hands out
 * read numbers from a counter kept in the same file. open makes the folder, sets WAL with full
 * sync, and in one transaction creates the sayac and okumalar tables, checks that the file belongs
 * to this line, and loads the counter and counts; every other call needs it to have succeeded.
 * Reads move between waiting (null ret), refused and deleted, with the two counters kept in step,
 * and failures land in m_lastError.
 */
#include "pass/readjournal.h"

#include "data/connectionsettings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

// Numbers are reserved this many at a time, so that an online read costs
// no sync of the file; a restart skips the unused rest of a block.
constexpr qint64 reservationBlock = 1000;

// Far above any number a line takes in its life; keeps reserving clear of
// overflow when a corrupt number comes from outside.
constexpr qint64 numberLimit = std::numeric_limits<qint64>::max() / 2;

// Stored and parsed with this one format, so select reads back exactly the seconds append wrote.
const QString timeFormat = QStringLiteral("hh:mm:ss");

// Waiting reads hold a null refusal: an empty text would bind as ''.
QVariant refusalValue(const QString &refusal)
{
    return refusal.isEmpty() ? QVariant() : QVariant(refusal);
}

QString invalidNumber(qint64 number)
{
    return QStringLiteral("Okuma numarası %1 geçerli bir numara değil.").arg(number);
}

// Overwrites ayrilan in every sayac row; prepareFile inserts a row only when the table is empty,
// so there is one. It runs on the caller's query, so inside append's transaction it commits or
// rolls back with the insert.
bool storeReservation(QSqlQuery &query, qint64 end)
{
    query.prepare(QStringLiteral("update sayac set ayrilan = ?"));
    query.addBindValue(end);
    return query.exec();
}

// count(ret) counts only non-null refusals, so count(*) - count(ret) gives the waiting reads: for
// 5 rows of which 2 carry a ret, waiting is 3 and refused is 2. Returns the error text, empty on
// success.
QString countReads(QSqlQuery &query, int &waiting, int &refused)
{
    if (!query.exec(QStringLiteral("select count(*) - count(ret), count(ret) from okumalar")) || !query.next())
        return query.lastError().text();
    waiting = query.value(0).toInt();
    refused = query.value(1).toInt();
    return {};
}

} // namespace

// The connection gets a name of its own so this journal's SQLite handle stays apart from other
// connections; nothing is opened until open.
ReadJournal::ReadJournal(const QString &path, int line)
    : m_path(path)
    , m_line(line)
    , m_connectionName(newConnectionName(QStringLiteral("nimbora-journal")))
    , m_baglanti(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName))
{
    m_baglanti.setDatabaseName(path);
}

// Qt's removeDatabase expects no QSqlDatabase handle to the name to remain, so the member is
// replaced by an empty one first.
ReadJournal::~ReadJournal()
{
    m_baglanti.close();
    m_baglanti = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString ReadJournal::open()
{
    // A second call on an open journal changes nothing, keeping the counter and counts already
    // loaded.
    if (isOpen())
        return {};
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return failOpen(QStringLiteral("klasörü oluşturulamadı"));
    if (!m_baglanti.open())
        return failOpen(m_baglanti.lastError().text());
    QString reason;
    {
        QSqlQuery query(m_baglanti);
        // WAL makes a commit one sync of the log, FULL makes that sync
        // happen before the commit returns: a read is on disk before its
        // terminal hears the reply.
        if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
            || !query.exec(QStringLiteral("PRAGMA synchronous=FULL")))
            reason = query.lastError().text();
    }
    if (reason.isEmpty())
        reason = inTransaction([this](QSqlQuery &query) { return prepareFile(query); });
    if (!reason.isEmpty())
        return failOpen(reason);
    m_lastError.clear();
    return {};
}

bool ReadJournal::isOpen() const
{
    return m_baglanti.isOpen();
}

QString ReadJournal::failOpen(const QString &reason)
{
    m_baglanti.close();
    m_lastError = QStringLiteral("Okuma günlüğü %1 açılamadı: %2").arg(QDir::toNativeSeparators(m_path), reason);
    return m_lastError;
}

QString ReadJournal::prepareFile(QSqlQuery &query)
{
    if (!query.exec(QStringLiteral("create table if not exists sayac (hat integer not null, ayrilan integer not null)"))
        || !query.exec(QStringLiteral("create table if not exists okumalar (okuma_no integer primary key, "
                                      "hat integer, cihaz integer, kartno text, tarih text, saat text, "
                                      "gecisdurum integer, durummesaj integer, satirlar blob, ret text)"))
        || !query.exec(QStringLiteral("select hat, ayrilan from sayac")))
        return query.lastError().text();
    // An existing counter row must name this line; a file of another line is refused rather than
    // mixing two lines' numbers.
    if (query.next()) {
        const int fileLine = query.value(0).toInt();
        if (fileLine != m_line)
            return QStringLiteral("dosya %1. hattın günlüğü, bu hat %2.").arg(fileLine).arg(m_line);
        m_reservedEnd = query.value(1).toLongLong();
    } else {
        // A file made anew may replace a lost one whose numbers the
        // database still holds: starting at the clock keeps clear of them
        // as long as a line takes fewer than a thousand numbers a
        // millisecond.
        m_reservedEnd = QDateTime::currentMSecsSinceEpoch() * 1000;
        query.prepare(QStringLiteral("insert into sayac (hat, ayrilan) values (?, ?)"));
        query.addBindValue(m_line);
        query.addBindValue(m_reservedEnd);
        if (!query.exec())
            return query.lastError().text();
    }
    // Starting at the stored end skips whatever of the last block went unused: with ayrilan 6000
    // the first number after open is 6000, and nextNumber writes 7000 before giving it.
    m_next = m_reservedEnd;
    return countReads(query, m_waitingCount, m_refusedCount);
}

// Runs work on a query inside one transaction; the query is destroyed before commit. An empty
// return means committed; any text from work, or a failed commit, rolls everything back and is
// returned.
QString ReadJournal::inTransaction(const std::function<QString(QSqlQuery &)> &work)
{
    if (!m_baglanti.transaction())
        return m_baglanti.lastError().text();
    QString reason;
    {
        QSqlQuery query(m_baglanti);
        reason = work(query);
    }
    if (reason.isEmpty() && !m_baglanti.commit())
        reason = m_baglanti.lastError().text();
    if (!reason.isEmpty())
        m_baglanti.rollback();
    return reason;
}

// At m_next 5999 with end 6000, 5999 is returned without touching the file; the next call writes
// 7000 first. If that write fails no number is given and m_next stays.
std::optional<qint64> ReadJournal::nextNumber()
{
    if (!requireOpen())
        return std::nullopt;
    if (m_next >= m_reservedEnd && !reserveUpTo(m_next + reservationBlock))
        return std::nullopt;
    return m_next++;
}

// Below m_next nothing changes. Otherwise the counter jumps: with m_next 5003, end 6000 and number
// 6500, the file gets 7501 and the next number is 6501.
bool ReadJournal::raiseAbove(qint64 number)
{
    if (!requireOpen())
        return false;
    if (number > numberLimit)
        return fail(invalidNumber(number));
    if (number < m_next)
        return true;
    if (number >= m_reservedEnd && !reserveUpTo(number + 1 + reservationBlock))
        return false;
    m_next = number + 1;
    return true;
}

// The member changes only after the file holds the new end, so memory never claims more than a
// restart would find.
bool ReadJournal::reserveUpTo(qint64 end)
{
    QSqlQuery query(m_baglanti);
    if (!storeReservation(query, end))
        return fail(QStringLiteral("Okuma numarası sayacı %1 içine yazılamadı: %2")
                        .arg(QDir::toNativeSeparators(m_path), query.lastError().text()));
    m_reservedEnd = end;
    return true;
}

bool ReadJournal::append(const JournaledRead &read)
{
    if (!requireOpen())
        return false;
    if (read.number > numberLimit)
        return fail(invalidNumber(read.number));
    // A number at or beyond the reservation pushes the end past it: number 8000 with end 6000
    // gives 8001, written in the same transaction as the read.
    const qint64 reservedEnd = std::max(m_reservedEnd, read.number + 1);
    const QString reason = inTransaction([&](QSqlQuery &query) {
        query.prepare(QStringLiteral("insert into okumalar (okuma_no, hat, cihaz, kartno, tarih, saat, gecisdurum, "
                                     "durummesaj, satirlar, ret) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(read.number);
        query.addBindValue(read.line);
        query.addBindValue(read.terminal);
        query.addBindValue(read.cardText);
        query.addBindValue(read.date.toString(Qt::ISODate));
        query.addBindValue(read.time.toString(timeFormat));
        query.addBindValue(read.status);
        query.addBindValue(read.messageCode);
        query.addBindValue(read.rows);
        query.addBindValue(refusalValue(read.refusal));
        if (!query.exec())
            return query.lastError().text();
        // A number from beyond the reservation must not be handed out
        // again after a restart.
        if (reservedEnd != m_reservedEnd && !storeReservation(query, reservedEnd))
            return query.lastError().text();
        return QString();
    });
    // On failure the insert and the reservation roll back together and no member changes.
    if (!reason.isEmpty())
        return fail(QStringLiteral("Okuma %1 günlüğe yazılamadı: %2").arg(read.number).arg(reason));
    // Members follow only the committed state, so the counter never again hands out a number at or
    // below one stored here.
    m_reservedEnd = reservedEnd;
    m_next = std::max(m_next, read.number + 1);
    if (read.refusal.isEmpty())
        ++m_waitingCount;
    else
        ++m_refusedCount;
    return true;
}

QList<JournaledRead> ReadJournal::waiting(int limit) const
{
    return select(QStringLiteral("ret is null"), limit);
}

QList<JournaledRead> ReadJournal::refused() const
{
    // SQLite reads a negative limit as none.
    return select(QStringLiteral("ret is not null"), -1);
}

// condition is pasted into the SQL text and only limit is bound. Rows come in okuma_no order; a
// failed query gives an empty list with lastError set.
QList<JournaledRead> ReadJournal::select(const QString &condition, int limit) const
{
    QList<JournaledRead> reads;
    if (!requireOpen())
        return reads;
    QSqlQuery query(m_baglanti);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select okuma_no, hat, cihaz, kartno, tarih, saat, gecisdurum, durummesaj, "
                                 "satirlar, ret from okumalar where %1 order by okuma_no limit ?")
                      .arg(condition));
    query.addBindValue(limit);
    if (!query.exec()) {
        fail(QStringLiteral("Okuma günlüğü %1 okunamadı: %2")
                 .arg(QDir::toNativeSeparators(m_path), query.lastError().text()));
        return reads;
    }
    while (query.next()) {
        JournaledRead &read = reads.emplace_back();
        read.number = query.value(0).toLongLong();
        read.line = query.value(1).toInt();
        read.terminal = query.value(2).toInt();
        read.cardText = query.value(3).toString();
        read.date = QDate::fromString(query.value(4).toString(), Qt::ISODate);
        read.time = QTime::fromString(query.value(5).toString(), timeFormat);
        read.status = query.value(6).toInt();
        read.messageCode = query.value(7).toInt();
        read.rows = query.value(8).toByteArray();
        read.refusal = query.value(9).toString();
    }
    return reads;
}

bool ReadJournal::remove(const QList<qint64> &numbers)
{
    if (!requireOpen())
        return false;
    int waitingCount = 0;
    int refusedCount = 0;
    // A number not in the file deletes nothing; any failure keeps every row.
    const QString reason = inTransaction([&](QSqlQuery &query) {
        query.prepare(QStringLiteral("delete from okumalar where okuma_no = ?"));
        for (const qint64 number : numbers) {
            query.bindValue(0, number);
            if (!query.exec())
                return query.lastError().text();
        }
        // Counts are taken again from the file rather than adjusted, so numbers missing or given
        // twice cannot skew them.
        return countReads(query, waitingCount, refusedCount);
    });
    if (!reason.isEmpty())
        return fail(QStringLiteral("Saklanan okumalar günlükten silinemedi: %1").arg(reason));
    m_waitingCount = waitingCount;
    m_refusedCount = refusedCount;
    return true;
}

bool ReadJournal::refuse(qint64 number, const QString &reason)
{
    if (!requireOpen())
        return false;
    QSqlQuery query(m_baglanti);
    // The ret is null guard lets only a waiting read change; an unknown number or one already
    // refused affects no row and fails below, leaving the counters alone.
    query.prepare(QStringLiteral("update okumalar set ret = ? where okuma_no = ? and ret is null"));
    // Without a text the read would count as waiting and be sent again.
    query.addBindValue(reason.isEmpty() ? QStringLiteral("Veritabanı okumayı gerekçe vermeden reddetti.") : reason);
    query.addBindValue(number);
    if (!query.exec())
        return fail(QStringLiteral("Okuma %1 günlükte reddedildi diye işaretlenemedi: %2")
                        .arg(number)
                        .arg(query.lastError().text()));
    if (query.numRowsAffected() != 1)
        return fail(QStringLiteral("Okuma %1 günlükte beklemiyor.").arg(number));
    --m_waitingCount;
    ++m_refusedCount;
    return true;
}

bool ReadJournal::requireOpen() const
{
    // fail returns false, so a closed journal gives false with lastError naming the path.
    return isOpen() || fail(QStringLiteral("Okuma günlüğü %1 açık değil.").arg(QDir::toNativeSeparators(m_path)));
}

// const through the mutable m_lastError so listings can report too; it always returns false,
// letting callers return its result.
bool ReadJournal::fail(const QString &text) const
{
    m_lastError = text;
    return false;
}
