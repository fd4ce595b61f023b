#include "pass/recordwriters.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/doorconnection.h"
#include "data/quotedlist.h"
#include "terminal/frames.h"
#include "terminal/terminalline.h"

namespace {

// hareketler.isim holds 30 characters; a longer name must not cost the
// terminal its reply.
constexpr int nameWidth = 30;

QString number(qint64 value)
{
    return QString::number(value);
}

QString minuteTime(const std::optional<QTime> &time)
{
    return time ? quoted(saatmetni(*time)) : QStringLiteral("null");
}

} // namespace

RecordWriters::RecordWriters(DoorConnection &door, TerminalLine &line, Stored stored)
    : m_door(door)
    , m_line(line)
    , m_stored(std::move(stored))
    , m_query(door.baglanti())
{
}

void RecordWriters::store(const ReadRows &rows)
{
    QStringList statements;
    for (const ReadRows::ClosedVisit &visit : rows.closedVisits)
        statements << visitClosing(visit);
    statements << hareketikaydet(rows.movement) << QStringLiteral("select last_insert_id()");
    if (rows.pair)
        statements << giriscikisikaydet(*rows.pair) << QStringLiteral("select last_insert_id()");
    statements << QStringLiteral("commit");

    const QList<qlonglong> ids = commit(statements);
    m_line.cihazagonder(rows.movement.terminal, rows.movement.status);
    if (m_stored)
        m_stored(movementRow(rows.movement, ids.value(0)), rows.personId, visitChanges(rows, ids.value(1)));
}

QList<qlonglong> RecordWriters::commit(const QStringList &statements)
{
    // One round trip: the statements run in order and stop at the first
    // that fails, leaving the transaction open until it is rolled back.
    bool stored = m_query.exec(statements.join(u';'));
    QList<qlonglong> ids;
    while (stored) {
        if (m_query.isSelect() && m_query.next())
            ids << m_query.value(0).toLongLong();
        if (!m_query.nextResult()) {
            stored = !m_query.lastError().isValid();
            break;
        }
    }
    if (stored)
        return ids;
    throw DatabaseError(m_query.lastError());
}

QString RecordWriters::visitClosing(const ReadRows::ClosedVisit &visit) const
{
    return QStringLiteral("update personel_giriscikis set cikis_saat=") + quoted(clockText(visit.exitMinute))
        + QStringLiteral(", ellecikis=") + number(visit.ellecikis) + QStringLiteral(", cikisvarmi=1 where id=")
        + number(visit.id);
}

QString RecordWriters::hareketikaydet(const ReadRows::Movement &movement) const
{
    // A database made before lines were known has one line and no column for it.
    const bool ofLine = m_door.tablesKnowLines();
    return QStringLiteral("insert into hareketler (kartno, isim, tarih, saat, cihaz, kapi, gecisdurum, durummesaj")
        + (ofLine ? QStringLiteral(", hat") : QString()) + QStringLiteral(") values (")
        + QStringList{quoted(kartMetni(movement.cardNumber)),
                      text(movement.name.left(nameWidth)),
                      quoted(SqlDate(movement.date)),
                      quoted(movement.time.toString(QStringLiteral("hh:mm:ss"))),
                      number(movement.terminal),
                      movement.doorId >= 0 ? number(movement.doorId) : QStringLiteral("null"),
                      number(movement.status),
                      number(movement.messageCode)}
              .join(u',')
        + (ofLine ? u',' + number(m_door.line()) : QString()) + u')';
}

QString RecordWriters::giriscikisikaydet(const ReadRows::Pair &pair) const
{
    // personel_id is required; a pair without a person (unknown card at an
    // exit, terminal of no door) is stored under 0, which is nobody's id.
    return QStringLiteral("insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                          "giris_izin, kapi, cikisvarmi, ellegiris, ellecikis, mesaj) values (")
        + QStringList{number(std::max<qlonglong>(pair.personId, 0)),
                      quoted(kartMetni(pair.cardNumber)),
                      quoted(SqlDate(pair.date)),
                      minuteTime(pair.entry),
                      minuteTime(pair.exit),
                      number(pair.girisIzin),
                      number(pair.doorId),
                      number(pair.cikisvarmi),
                      number(pair.ellegiris),
                      number(pair.ellecikis),
                      number(pair.messageCode)}
              .join(u',')
        + u')';
}

QString RecordWriters::text(const QString &value) const
{
    // Names come from the personnel table, where a window may have put any
    // character.
    return quotedText(*m_query.driver(), value);
}

QVariantHash RecordWriters::visitChanges(const ReadRows &rows, qlonglong pairId)
{
    QVariantHash changes;
    QVariantList closed;
    for (const ReadRows::ClosedVisit &visit : rows.closedVisits)
        closed << QVariant(QVariantList{visit.id, visit.exitMinute});
    if (!closed.isEmpty())
        changes.insert(QStringLiteral("kapanan"), closed);
    if (rows.pair) {
        const ReadRows::Pair &pair = *rows.pair;
        const auto minute = [](const std::optional<QTime> &time) { return time ? minutesOfDay(*time) : -1; };
        changes.insert(QStringLiteral("yeni"),
                       QVariantHash{{QStringLiteral("id"), pairId},
                                    {QStringLiteral("personel_id"), std::max<qlonglong>(pair.personId, 0)},
                                    {QStringLiteral("kartno"), kartMetni(pair.cardNumber)},
                                    {QStringLiteral("kapi"), pair.doorId},
                                    {QStringLiteral("giris"), minute(pair.entry)},
                                    {QStringLiteral("cikis"), minute(pair.exit)},
                                    {QStringLiteral("giris_izin"), pair.girisIzin},
                                    {QStringLiteral("mesaj"), pair.messageCode}});
    }
    return changes;
}

QVariantHash RecordWriters::movementRow(const ReadRows::Movement &movement, qlonglong id)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("kartno"), kartMetni(movement.cardNumber)},
            {QStringLiteral("isim"), movement.name.left(nameWidth)},
            {QStringLiteral("tarih"), movement.date},
            {QStringLiteral("saat"), movement.time.toString(QStringLiteral("hh:mm:ss"))},
            {QStringLiteral("cihaz"), movement.terminal},
            {QStringLiteral("kapi"), movement.doorId >= 0 ? QVariant(movement.doorId) : QVariant()},
            {QStringLiteral("gecisdurum"), movement.status},
            {QStringLiteral("durummesaj"), movement.messageCode}};
}
