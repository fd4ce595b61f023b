#include "pass/recordwriters.h"

#include "data/databaseerror.h"
#include "data/datalar.h"
#include "pass/fonksiyonlar.h"
#include "terminal/frames.h"
#include "terminal/terminalline.h"

namespace {

// hareketler.isim holds 30 characters; a longer name must not cost the
// terminal its reply.
constexpr int nameWidth = 30;

QVariant minuteTime(const std::optional<QTime> &time)
{
    return time ? QVariant(clockText(minutesOfDay(*time))) : QVariant();
}

} // namespace

RecordWriters::RecordWriters(Tdatalar &datalar, TerminalLine &line)
    : m_datalar(datalar)
    , m_line(line)
{
}

RecordWriters::CardHolder RecordWriters::cardHolder(qint32 cardNumber)
{
    // The held personnel list has every card; the terminal is waiting.
    const DataTable *persons = m_datalar.personeltable();
    const int row = persons->findRowByKey(QStringLiteral("kartno"), QString::number(cardNumber), numericCardKey);
    if (row < 0)
        return {-1, QStringLiteral("Tanımsız Kart")};
    return {persons->value(row, QStringLiteral("id")).toInt(),
            persons->value(row, QStringLiteral("adi")).toString() + u' '
                + persons->value(row, QStringLiteral("soyadi")).toString()};
}

void RecordWriters::hareketikaydet(quint8 terminal, int status, qint32 cardNumber, const CardHolder &holder,
                                   QDate date, QTime time, int cihaz, int doorId, int messageCode)
{
    QVariantHash row{{QStringLiteral("kartno"), kartMetni(cardNumber)},
                     {QStringLiteral("isim"), holder.name.left(nameWidth)},
                     {QStringLiteral("tarih"), date},
                     {QStringLiteral("saat"), time.toString(QStringLiteral("hh:mm:ss"))},
                     {QStringLiteral("cihaz"), cihaz},
                     {QStringLiteral("gecisdurum"), status},
                     {QStringLiteral("durummesaj"), messageCode}};
    // Always naming kapi keeps the statement the same, so it is prepared once.
    row.insert(QStringLiteral("kapi"), doorId >= 0 ? QVariant(doorId) : QVariant());
    DataTable *movements = m_datalar.harekettable();
    if (!movements->appendRow(row))
        throw DatabaseError(movements->lastError());
    m_line.cihazagonder(terminal, status);
}

void RecordWriters::giriscikisikaydet(const Pair &pair)
{
    if (!m_insertPair) {
        m_insertPair.emplace(m_datalar.baglanti());
        if (!m_insertPair->prepare(QStringLiteral(
                "insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, kapi, "
                "cikisvarmi, ellegiris, ellecikis, mesaj) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
            const QSqlError failure = m_insertPair->lastError();
            m_insertPair.reset();
            throw DatabaseError(failure);
        }
    }
    // personel_id is required; a pair without a person (unknown card at an
    // exit, terminal of no door) is stored under 0, which is nobody's id.
    const int personId = pair.personId >= 0 ? pair.personId : 0;
    const QVariantList values{personId,        kartMetni(pair.cardNumber), pair.date,      minuteTime(pair.entry),
                              minuteTime(pair.exit), pair.girisIzin,       pair.doorId,    pair.cikisvarmi,
                              pair.ellegiris,  pair.ellecikis,             pair.messageCode};
    for (int i = 0; i < values.size(); ++i)
        m_insertPair->bindValue(i, values.at(i));
    if (!m_insertPair->exec())
        throw DatabaseError(m_insertPair->lastError());
    m_datalar.giriscikistable()->reloadIfShowing(personId);
}
