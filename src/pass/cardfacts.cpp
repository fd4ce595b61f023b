#include "pass/cardfacts.h"

#include "data/databaseerror.h"
#include "core/helpers.h"
#include "terminal/frames.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

std::optional<int> secondOf(const QVariant &timeValue)
{
    if (timeValue.isNull())
        return std::nullopt;
    return minutesOf(timeValue) * 60 + timeValue.toString().section(u':', 2, 2).toInt();
}

QString holderStatement(qint32 cardNumber, std::optional<qlonglong> holderHint)
{
    // The numeric comparison cannot use the index on kartno; a confirmed
    // hint spares the search through every card.
    const QString number = QString::number(cardNumber);
    if (holderHint)
        return QStringLiteral("select id, adi, soyadi from personel_kartlari where id=") + QString::number(*holderHint)
            + QStringLiteral(" and kartno=") + number;
    // Searched through the narrow index on kartno, not the whole rows.
    return QStringLiteral("select id, adi, soyadi from personel_kartlari where id=(select id from personel_kartlari "
                          "where kartno=")
        + number + QStringLiteral(" limit 1)");
}

void readHolder(QSqlQuery &query, CardFacts &facts)
{
    if (!query.next())
        return;
    facts.holderId = query.value(0).toLongLong();
    facts.holderName = query.value(1).toString() + u' ' + query.value(2).toString();
}

CardFacts::Rule ruleOf(const QSqlQuery &query)
{
    return {query.value(2).toInt(), minutesOf(query.value(3)), minutesOf(query.value(4)), minutesOf(query.value(5)),
            query.value(6).toInt()};
}

} // namespace

CardFacts lookUpCard(QSqlQuery &query, const CardRead &read, std::optional<qlonglong> holderHint)
{
    const QString cardText = QStringLiteral("\"") + kartMetni(read.cardNumber) + u'"';
    // Equal text, not merely equal under the column's collation.
    const QString exactCard = QStringLiteral("kartno=") + cardText + QStringLiteral(" and binary kartno=") + cardText;
    const QString person = QStringLiteral("(select id from personel_kartlari where ") + exactCard
        + QStringLiteral(" limit 1)");
    const QString group = QStringLiteral("(select hesap_kod from personel_kartlari where ") + exactCard
        + QStringLiteral(" limit 1)");
    const QString terminalId = QStringLiteral("coalesce((select id from cihazlar where cihazno=")
        + QString::number(read.terminal) + QStringLiteral(" limit 1), 0)");
    const QString today = SqlDate(read.today);
    const QString now = clockText(read.nowMinute);
    const QString planCondition = QStringLiteral("(grup_id=") + group + QStringLiteral(") AND ( tarih=\"") + today
        + QStringLiteral("\")");
    const QString dayType = QStringLiteral("(select gun_id from plan where ") + planCondition + QStringLiteral(" limit 1)");
    const QString nowInside = QStringLiteral(" AND (basla<=\"") + now + QStringLiteral("\") AND (bitis>=\"") + now
        + QStringLiteral("\")");

    execOrThrow(query, QStringList{
        QStringLiteral("select (select id from kapilar where giris_cihaz_id=") + terminalId
            + QStringLiteral(" limit 1), (select id from kapilar where cikis_cihaz_id=") + terminalId
            + QStringLiteral(" limit 1)"),
        holderStatement(read.cardNumber, holderHint),
        QStringLiteral("select p.id, (select count(*) from grup where grup.id=p.hesap_kod) from personel_kartlari p "
                       "where ")
            + exactCard + QStringLiteral(" limit 1"),
        QStringLiteral("select id,grup_id,tarih,gun_id from plan where ") + planCondition,
        QStringLiteral("select id, gun_id, tip, basla, bitis, sure, giris_sayisi from gun_detay where (gun_id=") + dayType
            + u')' + nowInside,
        QStringLiteral("select id, personel_id, tip, basla, bitis, sure, giris_sayisi,tarih from ozel_plan where "
                       "(personel_id=")
            + person + u')' + nowInside + QStringLiteral(" AND (tarih=\"") + today + QStringLiteral("\")"),
        QStringLiteral("select id, basla, bitis from mola  where (gun_id=") + dayType + u')',
        QStringLiteral("select id, giris_saat, cikis_saat, cikisvarmi from personel_giriscikis  where (personel_id=")
            + person + QStringLiteral(") AND (tarih=\"") + today + QStringLiteral("\") AND (giris_izin=1)"),
    }.join(u';'));

    CardFacts facts;
    {
        const UnreadResults unread(query);
        if (query.next()) {
            // A terminal named as the exit of one door and the entry of
            // another serves as an exit.
            if (!query.value(1).isNull()) {
                facts.direction = CardFacts::Direction::Exit;
                facts.doorId = query.value(1).toInt();
            } else if (!query.value(0).isNull()) {
                facts.direction = CardFacts::Direction::Entry;
                facts.doorId = query.value(0).toInt();
            }
        }

        nextResultOrThrow(query);
        readHolder(query, facts);

        nextResultOrThrow(query);
        if (query.next()) {
            facts.personId = query.value(0).toLongLong();
            facts.groupExists = query.value(1).toInt() > 0;
        }

        nextResultOrThrow(query);
        facts.planned = query.next();

        nextResultOrThrow(query);
        if (query.next())
            facts.rule = ruleOf(query);

        nextResultOrThrow(query);
        if (facts.rule && query.next())
            facts.rule = ruleOf(query);

        nextResultOrThrow(query);
        while (query.next())
            facts.breaks << Interval{minutesOf(query.value(1)), minutesOf(query.value(2))};

        nextResultOrThrow(query);
        while (query.next())
            facts.visits << CardFacts::Visit{query.value(0).toLongLong(), secondOf(query.value(1)),
                                             secondOf(query.value(2)), query.value(3).toInt() == 0};
    }

    // The held list proposed someone the table no longer gives this card.
    if (holderHint && facts.holderId < 0) {
        execOrThrow(query, holderStatement(read.cardNumber, std::nullopt));
        readHolder(query, facts);
    }
    if (facts.holderId < 0)
        facts.holderName = QStringLiteral("Tanımsız Kart");
    return facts;
}
