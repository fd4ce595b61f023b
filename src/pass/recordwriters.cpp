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

void RecordWriters::hareketikaydet(quint8 terminal, int status, qint32 cardNumber, QDate date, QTime time,
                                   int cihaz, int doorId, int messageCode)
{
    QSqlQuery &lookup = m_datalar.islemtable();
    execOrThrow(lookup, QStringLiteral("select id, adi, soyadi, kartno from personel_kartlari where kartno=")
                            + QString::number(cardNumber));
    const QString name = lookup.next()
        ? lookup.value(1).toString() + u' ' + lookup.value(2).toString()
        : QStringLiteral("Tanımsız Kart");

    QVariantHash row{{QStringLiteral("kartno"), kartMetni(cardNumber)},
                     {QStringLiteral("isim"), name.left(nameWidth)},
                     {QStringLiteral("tarih"), date},
                     {QStringLiteral("saat"), time.toString(QStringLiteral("hh:mm:ss"))},
                     {QStringLiteral("cihaz"), cihaz},
                     {QStringLiteral("gecisdurum"), status},
                     {QStringLiteral("durummesaj"), messageCode}};
    if (doorId >= 0)
        row.insert(QStringLiteral("kapi"), doorId);
    DataTable *movements = m_datalar.harekettable();
    if (!movements->appendRow(row))
        throw DatabaseError(movements->lastError());
    m_line.cihazagonder(terminal, status);
}

void RecordWriters::giriscikisikaydet(const Pair &pair)
{
    // personel_id is required; a pair without a person (unknown card at an
    // exit, terminal of no door) is stored under 0, which is nobody's id.
    const QVariantHash row{{QStringLiteral("personel_id"), pair.personId >= 0 ? pair.personId : 0},
                           {QStringLiteral("kartno"), kartMetni(pair.cardNumber)},
                           {QStringLiteral("tarih"), pair.date},
                           {QStringLiteral("giris_saat"), minuteTime(pair.entry)},
                           {QStringLiteral("cikis_saat"), minuteTime(pair.exit)},
                           {QStringLiteral("giris_izin"), pair.girisIzin},
                           {QStringLiteral("kapi"), pair.doorId},
                           {QStringLiteral("cikisvarmi"), pair.cikisvarmi},
                           {QStringLiteral("ellegiris"), pair.ellegiris},
                           {QStringLiteral("ellecikis"), pair.ellecikis},
                           {QStringLiteral("mesaj"), pair.messageCode}};
    DataTable *pairs = m_datalar.giriscikistable();
    if (!pairs->appendRow(row))
        throw DatabaseError(pairs->lastError());
}
