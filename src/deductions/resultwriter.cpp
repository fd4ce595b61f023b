#include "deductions/resultwriter.h"

#include "base/helpers.h"
#include "data/quotedlist.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Enough rows per insert to cut the round trips, few enough to stay well
// below the server's packet limit.
constexpr int rowsPerInsert = 1000;
// hesapsonuc.kartno is one character narrower than the card numbers of
// personel_kartlari; the results link to their person by personel_id.
constexpr int kartnoWidth = 15;

QString timeOrNull(int minutes)
{
    return minutes < 0 ? QStringLiteral("null") : u'"' + clockText(minutes) + u'"';
}

// A duration keeps its hours past a day; a time of day would lose them.
QString duration(int minutes)
{
    return u'"' + durationText(minutes) + u'"';
}

// Seventeen significant digits give back the very double the computation
// made.
QString exact(double value)
{
    return QString::number(value, 'e', 16);
}

void store(QSqlQuery &query, const ResultWriter::Batch &batch)
{
    const QSqlDriver &driver = *query.driver();
    QList<qlonglong> ids;
    QStringList rows;
    for (const ResultWriter::Person &person : batch.persons) {
        ids << person.id;
        // The card number is quoted by this connection, as its session reads
        // literals.
        const QString prefix = u'(' + QString::number(person.id) + u','
            + quotedText(driver, person.kartno.left(kartnoWidth)) + QStringLiteral(",\"");
        for (const auto &[tarih, s] : person.rows)
            rows << prefix + SqlDate(tarih) + QStringLiteral("\",") + timeOrNull(s.giris) + u',' + timeOrNull(s.cikis)
                    + QStringLiteral(",1,") + duration(s.suresay) + u',' + QString::number(s.girishesap) + u','
                    + duration(s.surehesap) + u',' + duration(s.sureasimi) + u',' + exact(s.kesinti) + u','
                    + QString::number(s.mesaj) + u')';
    }
    execOrThrow(query, QStringLiteral("start transaction"));
    try {
        execOrThrow(query,
                    QStringLiteral("delete from hesapsonuc where personel_id in ") + idList(ids)
                        + QStringLiteral(" and") + tarihBetween(batch.start, batch.end));
        for (qsizetype i = 0; i < rows.size(); i += rowsPerInsert)
            execOrThrow(query,
                        QStringLiteral("insert into hesapsonuc (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                                       "girissay, suresay, girishesap, surehesap, sureasimi, kesinti, mesaj) values ")
                            + rows.mid(i, rowsPerInsert).join(u','));
        // Last, so that a door reading one of these persons waits for the
        // commit alone.
        for (const ResultWriter::Person &person : batch.persons) {
            execOrThrow(query,
                        QStringLiteral("update personel_kartlari set toplamkesinti=") + exact(person.toplam.kesinti)
                            + QStringLiteral(", kesintisuresi=") + duration(person.toplam.asimDakika)
                            + QStringLiteral(" where id=") + QString::number(person.id));
        }
        execOrThrow(query, QStringLiteral("commit"));
    } catch (const DatabaseError &) {
        query.exec(QStringLiteral("rollback"));
        throw;
    }
}

} // namespace

ResultWriter::ResultWriter(const ConnectionSettings &login)
    : m_login(login)
    , m_thread(&ResultWriter::run, this)
{
}

ResultWriter::~ResultWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ResultWriter::write(Batch batch)
{
    std::unique_lock lock(m_mutex);
    waitUntil(lock, 1);
    throwFailure();
    m_batches.push_back(std::move(batch));
    lock.unlock();
    m_changed.notify_all();
}

void ResultWriter::finish()
{
    std::unique_lock lock(m_mutex);
    waitUntil(lock, 0);
    throwFailure();
}

// Until at most `waiting` batches wait or are being stored, or one failed.
void ResultWriter::waitUntil(std::unique_lock<std::mutex> &lock, qsizetype waiting)
{
    m_changed.wait(lock, [&] { return m_failure || qsizetype(m_batches.size()) + (m_storing ? 1 : 0) <= waiting; });
}

void ResultWriter::throwFailure()
{
    if (m_failure)
        throw *m_failure;
}

void ResultWriter::run()
{
    const QString name = newConnectionName(QStringLiteral("nimbora-results"));
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        m_login.applyTo(connection);
        std::optional<DatabaseError> failure;
        if (const QSqlError refused = m_login.open(connection); refused.isValid())
            failure.emplace(refused);
        QSqlQuery query(connection);
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (failure) {
                m_failure = failure;
                m_batches.clear();
                failure.reset();
                m_changed.notify_all();
            }
            m_changed.wait(lock, [&] { return m_ending || !m_batches.empty(); });
            if (m_batches.empty())
                break;
            const Batch batch = std::move(m_batches.front());
            m_batches.pop_front();
            m_storing = true;
            lock.unlock();
            try {
                store(query, batch);
            } catch (const DatabaseError &error) {
                failure = error;
            }
            lock.lock();
            m_storing = false;
            m_changed.notify_all();
        }
        lock.unlock();
        query = QSqlQuery();
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
}
