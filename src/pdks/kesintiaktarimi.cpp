/*
 * Carries out a deduction transfer in three steps that a caller takes in turn. check() connects to
 * PDKS, reads the payroll field and posting date from the settings file, and maps each chosen card
 * to a PDKS person. compute() has DeductionRun recompute the chosen persons' totals in the main
 * database. write() then swaps the PDKS personel_avans rows for that date and field inside one
 * PDKS transaction. The Plan returned by check() carries the state the later steps share, and
 * everyone() offers every local person as a selection.
 */
#include "pdks/kesintiaktarimi.h"

#include "base/messages.h"
#include "data/databaseerror.h"
#include "data/inifile.h"
#include "data/quotedlist.h"
#include "data/settings.h"
#include "pdks/pdksconnection.h"
#include "pdks/postingdate.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>

namespace {

void warn(Messages &messages, const QString &text)
{
    // Every warning of the transfer goes out under the same title.
    messages.warning(QStringLiteral("UYARI"), text);
}

void execPreparedOrThrow(QSqlQuery &query)
{
    // For statements already prepared with bound values; a failure becomes DatabaseError, so
    // write() can roll back the PDKS transaction.
    if (!query.exec())
        throw DatabaseError(query.lastError());
}

} // namespace

KesintiAktarimi::KesintiAktarimi(const QSqlDatabase &connection, const DeductionRun &deductions, PdksConnection &pdks,
                                 const IniFile &ayardosyasi, Messages &messages)
    : m_connection(connection)
    , m_deductions(deductions)
    , m_pdks(pdks)
    , m_ayardosyasi(ayardosyasi)
    , m_messages(messages)
{
}

std::optional<KesintiAktarimi::Selection> KesintiAktarimi::everyone() const
{
    QSqlQuery query(m_connection);
    execOrThrow(query, QStringLiteral("select id, kartno from personel_kartlari"));
    Selection everyone;
    while (query.next()) {
        everyone.ids << query.value(0).toLongLong();
        everyone.cardNos << query.value(1).toString();
    }
    // An empty table gives no selection, which check() then reports as no choice.
    if (everyone.ids.isEmpty())
        return std::nullopt;
    return everyone;
}

std::optional<KesintiAktarimi::Plan> KesintiAktarimi::check(const std::optional<Selection> &selection, QDate from,
                                                            QDate to) const
{
    // The connection comes first because the payroll-field lookup and the card lookup below both
    // run on it; each check returns at its first failure, so at most one warning is shown.
    if (!m_pdks.open(m_ayardosyasi)) {
        warn(m_messages,
             QStringLiteral("PDKS veritabanıyla bağlantı kurulamadı. PDKS Bağlantı Ayarlarını kontrol ediniz."));
        return std::nullopt;
    }
    Plan plan;
    plan.bordroalani = bordroalaniOf(m_ayardosyasi.read(Settings::bordroalani));
    // Example: with the day setting 10 and a run from the 15th, the rows are dated the 10th of the
    // next month, as postingDate works out.
    plan.tarih = postingDate(from, aktarilacakgunOf(m_ayardosyasi.read(Settings::aktarilacakgun)));

    QSqlQuery &bordro = m_pdks.pdksbordrotable();
    if (!m_pdks.readBordro())
        throw DatabaseError(bordro.lastError());
    bool found = false;
    // Scans the payroll fields until the configured id is met or the rows run out.
    while (!found && bordro.next())
        found = bordro.value(QStringLiteral("id")).toLongLong() == plan.bordroalani;
    if (!found) {
        warn(m_messages,
             QStringLiteral("Seçilen bordro alanı PDKS'de bulunamadı. PDKS bağlantı ayarlarını kontrol ediniz."));
        return std::nullopt;
    }
    if (!selection) {
        warn(m_messages, QStringLiteral("Personel Seçimi Yapılmamış..."));
        return std::nullopt;
    }
    if (!from.isValid() || !to.isValid()) {
        warn(m_messages, QStringLiteral("Tarih Seçimi Yapılmamış..."));
        return std::nullopt;
    }
    if (to < from)
        return std::nullopt;
    // Runs only after every check has passed, since it queries PDKS once per batch of cards.
    plan.pdksIdOfCard = pdksIdsOfCards(selection->cardNos);
    return plan;
}

QHash<QString, qlonglong> KesintiAktarimi::pdksIdsOfCards(const QStringList &cardNos) const
{
    const QSqlDatabase pdks = m_pdks.pdksbaglanti();
    QSqlQuery query(pdks);
    QHash<QString, qlonglong> found;
    // Cards go in batches of idsPerStatement, so a long choice is split over several statements; a
    // selection with no cards runs no query and gives an empty map.
    for (qsizetype first = 0; first < cardNos.size(); first += idsPerStatement) {
        const QStringList cards = cardNos.mid(first, idsPerStatement);
        // field() names the chosen card a PDKS card equals by the very
        // comparison that picks the rows, the column's collation.
        const QString list = quotedList(*pdks.driver(), cards);
        // quotedList gives a parenthesised list, and mid() drops its outer brackets so the same
        // quoted items serve as field()'s arguments after kartno. Example: cards A and B give
        // field(kartno, A, B) and in (A, B), each item quoted.
        execOrThrow(query,
                    QStringLiteral("select id, field(kartno, ") + list.mid(1, list.size() - 2)
                        + QStringLiteral(") from personel_kartlari where kartno in ") + list
                        + QStringLiteral(" order by id"));
        while (query.next()) {
            // field() counts from 1, so 1 picks cards[0]; a 0 becomes index -1, for which value()
            // gives a null string and the row is skipped. Rows come in id order, so the first PDKS
            // id found for a card is the one kept.
            const QString card = cards.value(query.value(1).toInt() - 1);
            if (!card.isNull() && !found.contains(card))
                found.insert(card, query.value(0).toLongLong());
        }
    }
    return found;
}

void KesintiAktarimi::compute(const Selection &selection, QDate from, QDate to,
                              const DeductionRun::Progress &progress) const
{
    m_deductions.run(selection.ids, from, to, progress);
}

void KesintiAktarimi::write(const Selection &selection, const Plan &plan) const
{
    QSqlDatabase pdks = m_pdks.pdksbaglanti();
    // All deletes and inserts share one PDKS transaction, so either every row is replaced or the
    // PDKS rows stay as they were.
    if (!pdks.transaction())
        throw DatabaseError(pdks.lastError());
    try {
        replaceRows(selection, plan);
    } catch (const DatabaseError &) {
        // Only DatabaseError is caught; it is rethrown unchanged after the rollback.
        pdks.rollback();
        throw;
    }
    if (!pdks.commit()) {
        // The commit error is taken before rollback(), which could replace lastError().
        const QSqlError error = pdks.lastError();
        pdks.rollback();
        throw DatabaseError(error);
    }
}

void KesintiAktarimi::replaceRows(const Selection &selection, const Plan &plan) const
{
    const QSqlDatabase pdks = m_pdks.pdksbaglanti();
    // Without a counterpart in PDKS there is nothing to replace.
    if (plan.pdksIdOfCard.isEmpty())
        return;
    // Two chosen cards can lead to the same PDKS person when they differ only in ways the
    // collation ignores, so the ids are sorted and made unique before they go into the delete
    // list.
    QList<qlonglong> pdksIds = plan.pdksIdOfCard.values();
    std::sort(pdksIds.begin(), pdksIds.end());
    pdksIds.erase(std::unique(pdksIds.begin(), pdksIds.end()), pdksIds.end());
    QSqlQuery remove(pdks);
    // Only this date and payroll field are cleared for these persons; their rows of other dates
    // and fields stay.
    remove.prepare(QStringLiteral("delete from personel_avans where personel_id in ") + idList(pdksIds)
                   + QStringLiteral(" and tarih = ? and bordro_id = ?"));
    remove.addBindValue(plan.tarih);
    remove.addBindValue(plan.bordroalani);
    execPreparedOrThrow(remove);

    QSqlQuery yerelpersonel(m_connection);
    // The totals are read back from the main database, where compute() stored them, for the chosen
    // local ids.
    execOrThrow(yerelpersonel,
                QStringLiteral("select id,kartno,toplamkesinti from personel_kartlari where id in ")
                    + idList(selection.ids));
    QSqlQuery insert(pdks);
    insert.prepare(
        QStringLiteral("insert into personel_avans (personel_id, tarih, ucret, bordro_id) values (?, ?, ?, ?)"));
    while (yerelpersonel.next()) {
        const auto pdksId = plan.pdksIdOfCard.constFind(yerelpersonel.value(1).toString());
        const double toplamkesinti = yerelpersonel.value(2).toDouble();
        // A card unknown to PDKS is skipped. A zero total leaves the person with no row for this
        // date at all, since the old one was deleted above.
        if (pdksId == plan.pdksIdOfCard.constEnd() || toplamkesinti == 0)
            continue;
        // Values go in placeholder order: PDKS id, date, total, payroll field.
        insert.addBindValue(*pdksId);
        insert.addBindValue(plan.tarih);
        insert.addBindValue(toplamkesinti);
        insert.addBindValue(plan.bordroalani);
        execPreparedOrThrow(insert);
    }
}

void KesintiAktarimi::announce() const
{
    m_messages.inform(QStringLiteral("Kesinti Aktarımı"), QStringLiteral("Kesintiler PDKS programına aktarılmıştır."));
}
