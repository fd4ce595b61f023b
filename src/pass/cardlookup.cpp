#include "pass/cardlookup.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/guntipleri.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Which row holds the card by number. The numeric comparison cannot use the
// index on kartno: a confirmed hint spares the search through every card,
// which otherwise runs through the narrow index, not the whole rows.
QString holderCondition(quint32 cardNumber, std::optional<qlonglong> holderHint)
{
    const QString number = QString::number(cardNumber);
    if (holderHint)
        return QStringLiteral("h.id=") + QString::number(*holderHint) + QStringLiteral(" and h.kartno=") + number;
    return QStringLiteral("h.id=(select id from personel_kartlari where kartno=") + number
        + QStringLiteral(" limit 1)");
}

// Opens the read's transaction and locks the row of the person the card
// names: a read of the same person on another line waits here until this
// one is committed, and then sees its rows.
QString lockStatement(const QString &card)
{
    // The wait is bounded below the connection's read limit, so that a read
    // waiting for another line is never taken for a server that is gone.
    return QStringLiteral("set statement max_statement_time=") + QString::number(personLockWaitSeconds)
        + QStringLiteral(" for select id from personel_kartlari where kartno=") + card
        + QStringLiteral(" and binary kartno=") + card + QStringLiteral(" for update");
}

// The row of the read: door and direction, holder, person, group and plan.
// It always has one row, so the person and the day type it keeps for the
// statements after it are never left over from an earlier read.
QString readRowStatement(const CardRead &read, const QString &card, std::optional<qlonglong> holderHint)
{
    return QStringLiteral(
               "select (select id from kapilar where giris_cihaz_id=t.id limit 1), "
               "(select id from kapilar where cikis_cihaz_id=t.id limit 1), "
               "h.id, h.adi, h.soyadi, @kisi := p.id, (select count(*) from grup where grup.id=p.hesap_kod), "
               "pl.id, @gun := pl.gun_id "
               "from (select coalesce((select id from cihazlar where cihazno=")
        + QString::number(read.terminal)
        + (read.line > 0 ? QStringLiteral(" and hat=") + QString::number(read.line) : QString())
        + QStringLiteral(" limit 1), 0) as id) t "
                         "left join personel_kartlari h on ")
        + holderCondition(read.cardNumber, holderHint)
        // Equal text, not merely equal under the column's collation.
        + QStringLiteral(" left join personel_kartlari p on p.kartno=") + card + QStringLiteral(" and binary p.kartno=")
        + card + QStringLiteral(" left join plan pl on pl.grup_id=p.hesap_kod and pl.tarih=\"") + SqlDate(read.today)
        + QStringLiteral("\" limit 1");
}

// The person's special plan of the moment first, then the day type's rule.
QString rulesStatement(const CardRead &read)
{
    const QString nowInside = QStringLiteral(" AND (basla<=\"") + clockText(read.nowMinute)
        + QStringLiteral("\") AND (bitis>=\"") + clockText(read.nowMinute) + QStringLiteral("\")");
    return QStringLiteral("(select 1, tip, basla, bitis, sure, giris_sayisi from ozel_plan where (personel_id=@kisi)")
        + nowInside + QStringLiteral(" AND (tarih=\"") + SqlDate(read.today)
        + QStringLiteral("\") limit 1) union all (select 0, tip, basla, bitis, sure, giris_sayisi from gun_detay "
                         "where (gun_id=@gun)")
        + nowInside + QStringLiteral(" limit 1)");
}

// The day type's breaks, then the person's allowed visits of today.
QString breaksAndVisitsStatement(const CardRead &read)
{
    return QStringLiteral("select 0, id, basla, bitis, 0 from mola where (gun_id=@gun) union all "
                          "select 1, id, giris_saat, cikis_saat, cikisvarmi from personel_giriscikis "
                          "where (personel_id=@kisi) AND (tarih=\"")
        + SqlDate(read.today) + QStringLiteral("\") AND (giris_izin=1)");
}

void readRow(QSqlQuery &query, CardFacts &facts)
{
    if (!query.next())
        return;
    // A terminal named as the exit of one door and the entry of another
    // serves as an exit.
    if (!query.value(1).isNull()) {
        facts.direction = CardFacts::Direction::Exit;
        facts.doorId = query.value(1).toInt();
    } else if (!query.value(0).isNull()) {
        facts.direction = CardFacts::Direction::Entry;
        facts.doorId = query.value(0).toInt();
    }
    if (!query.value(2).isNull()) {
        facts.holderId = query.value(2).toLongLong();
        facts.holderName = query.value(3).toString() + u' ' + query.value(4).toString();
    }
    if (!query.value(5).isNull())
        facts.personId = query.value(5).toLongLong();
    facts.groupExists = query.value(6).toInt() > 0;
    facts.planned = !query.value(7).isNull();
}

void readRules(QSqlQuery &query, CardFacts &facts)
{
    std::optional<Kural> special;
    while (query.next()) {
        if (query.value(0).toInt() == 1)
            special = kuralOf(query, 1);
        else
            facts.rule = kuralOf(query, 1);
    }
    // A special plan counts only where the day type has a rule for the moment.
    if (facts.rule && special)
        facts.rule = special;
}

void readBreaksAndVisits(QSqlQuery &query, CardFacts &facts)
{
    while (query.next()) {
        if (query.value(0).toInt() == 0)
            facts.breaks << Interval{minutesOf(query.value(2)), minutesOf(query.value(3))};
        else
            facts.visits << CardFacts::Visit{query.value(1).toLongLong(), secondsOf(query.value(2)),
                                             secondsOf(query.value(3)), query.value(4).toInt() == 0};
    }
}

} // namespace

CardFacts lookUpCard(QSqlQuery &query, const CardRead &read, const QString &card, std::optional<qlonglong> holderHint)
{
    execOrThrow(query,
                QStringList{QStringLiteral("start transaction"), lockStatement(card),
                            readRowStatement(read, card, holderHint), rulesStatement(read),
                            breaksAndVisitsStatement(read)}
                    .join(u';'));
    CardFacts facts;
    {
        const UnreadResults unread(query);
        nextResultOrThrow(query);
        nextResultOrThrow(query);
        readRow(query, facts);
        nextResultOrThrow(query);
        readRules(query, facts);
        nextResultOrThrow(query);
        readBreaksAndVisits(query, facts);
    }

    // The held list proposed someone the table no longer gives this card.
    if (holderHint && facts.holderId < 0) {
        execOrThrow(query,
                    QStringLiteral("select h.id, h.adi, h.soyadi from personel_kartlari h where ")
                        + holderCondition(read.cardNumber, std::nullopt));
        if (query.next()) {
            facts.holderId = query.value(0).toLongLong();
            facts.holderName = query.value(1).toString() + u' ' + query.value(2).toString();
        }
    }
    if (facts.holderId < 0)
        facts.holderName = QStringLiteral("Tanımsız Kart");
    return facts;
}
