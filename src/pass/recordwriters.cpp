#include "pass/recordwriters.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/doorconnection.h"
#include "data/quotedlist.h"

namespace {

QString number(qint64 value)
{
    return QString::number(value);
}

QString minuteTime(const std::optional<QTime> &time)
{
    return time ? quoted(saatmetni(*time)) : QStringLiteral("null");
}

// columns and values as an insert, or, guarded, as one that adds nothing
// where the table holds the read's key already.
QString insertion(const QString &table, const QStringList &columns, const QStringList &values,
                  const std::optional<ReadKey> &key, bool guarded)
{
    const QString head = QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(u',')
        + QStringLiteral(") ");
    if (!guarded || !key)
        return head + QStringLiteral("values (") + values.join(u',') + u')';
    return head + QStringLiteral("select ") + values.join(u',') + QStringLiteral(" from dual where not exists (select 1 from ")
        + table + QStringLiteral(" where hat=") + number(key->line) + QStringLiteral(" and okuma_no=")
        + number(key->number) + u')';
}

} // namespace

RecordWriters::RecordWriters(DoorConnection &door)
    : m_door(door)
    , m_query(door.baglanti())
{
}

QString RecordWriters::cardValue(const QString &kartno)
{
    return quoted(kartno);
}

RecordWriters::Ids RecordWriters::store(const ReadRows &rows, const QString &card, const std::optional<ReadKey> &key)
{
    QStringList statements = statementsOf(rows, card, key, false);
    statements << QStringLiteral("commit");
    const QList<qlonglong> ids = commit(statements);
    // The closings come first, then the movement, then the pair.
    const qsizetype movement = rows.closedVisits.size();
    return {ids.value(movement), rows.pair ? ids.value(movement + 1) : 0};
}

void RecordWriters::storeJournaled(const QList<std::pair<ReadRows, ReadKey>> &reads)
{
    QStringList statements{QStringLiteral("start transaction")};
    for (const auto &[rows, key] : reads)
        statements << statementsOf(rows, cardValue(kartMetni(rows.movement.cardNumber)), key, true);
    statements << QStringLiteral("commit");
    try {
        commit(statements);
    } catch (const DatabaseError &error) {
        if (!error.connectionLost())
            m_query.exec(QStringLiteral("rollback"));
        throw;
    }
}

QStringList RecordWriters::statementsOf(const ReadRows &rows, const QString &card, const std::optional<ReadKey> &key,
                                        bool guarded) const
{
    // A database made before reads were numbered stores them as before.
    const std::optional<ReadKey> kept = m_door.tablesKnowReads() ? key : std::nullopt;
    QStringList statements;
    for (const ReadRows::ClosedVisit &visit : rows.closedVisits)
        statements << visitClosing(visit, kept);
    statements << hareketikaydet(rows.movement, card, kept, guarded);
    // The pair of a decided read holds the read's card; one made otherwise
    // is stored with its own.
    if (rows.pair) {
        const QString pairCard =
            rows.pair->cardNumber == rows.movement.cardNumber ? card : cardValue(kartMetni(rows.pair->cardNumber));
        statements << giriscikisikaydet(*rows.pair, pairCard, kept, guarded);
    }
    return statements;
}

QList<qlonglong> RecordWriters::commit(const QStringList &statements)
{
    // One round trip: the statements run in order and stop at the first
    // that fails, leaving the transaction open until it is rolled back.
    bool stored = m_query.exec(statements.join(u';'));
    QList<qlonglong> ids;
    while (stored) {
        ids << m_query.lastInsertId().toLongLong();
        if (!m_query.nextResult()) {
            stored = !m_query.lastError().isValid();
            break;
        }
    }
    if (stored)
        return ids;
    throw DatabaseError(m_query.lastError());
}

QString RecordWriters::visitClosing(const ReadRows::ClosedVisit &visit, const std::optional<ReadKey> &key) const
{
    // A visit opened by a read not stored when it was decided is known by
    // that read's key.
    const QString which = visit.id == 0 && key
        ? QString(QStringLiteral("hat=") + number(key->line) + QStringLiteral(" and okuma_no=") + number(visit.openedBy))
        : QString(QStringLiteral("id=") + number(visit.id));
    return QStringLiteral("update personel_giriscikis set cikis_saat=") + quoted(clockText(visit.exitMinute))
        + QStringLiteral(", ellecikis=") + number(visit.ellecikis) + QStringLiteral(", cikisvarmi=1 where ") + which;
}

QString RecordWriters::hareketikaydet(const ReadRows::Movement &movement, const QString &card,
                                      const std::optional<ReadKey> &key, bool guarded) const
{
    QStringList columns{QStringLiteral("kartno"), QStringLiteral("isim"),       QStringLiteral("tarih"),
                        QStringLiteral("saat"),   QStringLiteral("cihaz"),      QStringLiteral("kapi"),
                        QStringLiteral("gecisdurum"), QStringLiteral("durummesaj")};
    // A name longer than the column must not cost the terminal its reply.
    QStringList values{card,
                       text(movement.name.left(ReadRows::Movement::nameWidth)),
                       quoted(SqlDate(movement.date)),
                       quoted(movement.time.toString(QStringLiteral("hh:mm:ss"))),
                       number(movement.terminal),
                       movement.doorId >= 0 ? number(movement.doorId) : QStringLiteral("null"),
                       number(movement.status),
                       number(movement.messageCode)};
    // A database made before lines were known has one line and no column for it.
    if (m_door.tablesKnowLines()) {
        columns << QStringLiteral("hat");
        values << number(m_door.line());
    }
    if (key) {
        columns << QStringLiteral("okuma_no") << QStringLiteral("cevrimdisi");
        values << number(key->number) << number(key->offline ? 1 : 0);
    }
    return insertion(QStringLiteral("hareketler"), columns, values, key, guarded);
}

QString RecordWriters::giriscikisikaydet(const ReadRows::Pair &pair, const QString &card,
                                         const std::optional<ReadKey> &key, bool guarded) const
{
    QStringList columns{QStringLiteral("personel_id"), QStringLiteral("kartno"),     QStringLiteral("tarih"),
                        QStringLiteral("giris_saat"),  QStringLiteral("cikis_saat"), QStringLiteral("giris_izin"),
                        QStringLiteral("kapi"),        QStringLiteral("cikisvarmi"), QStringLiteral("ellegiris"),
                        QStringLiteral("ellecikis"),   QStringLiteral("mesaj")};
    // personel_id is required; a pair without a person (unknown card at an
    // exit, terminal of no door) is stored under 0, which is nobody's id.
    QStringList values{number(std::max<qlonglong>(pair.personId, 0)),
                       card,
                       quoted(SqlDate(pair.date)),
                       minuteTime(pair.entry),
                       minuteTime(pair.exit),
                       number(pair.girisIzin),
                       number(pair.doorId),
                       number(pair.cikisvarmi),
                       number(pair.ellegiris),
                       number(pair.ellecikis),
                       number(pair.messageCode)};
    if (key) {
        columns << QStringLiteral("hat") << QStringLiteral("okuma_no");
        values << number(key->line) << number(key->number);
    }
    return insertion(QStringLiteral("personel_giriscikis"), columns, values, key, guarded);
}

QString RecordWriters::text(const QString &value) const
{
    // Names come from the personnel table, where a window may have put any
    // character.
    return quotedText(*m_query.driver(), value);
}
