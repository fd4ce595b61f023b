#include "pass/cardlookup.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/doorconnection.h"
#include "data/ruleversion.h"
#include "pass/helddayreader.h"

#include <QVariant>

namespace {

// A rule changed again while the kept copy was read anew is read once more;
// past that, the read is decided by a copy at most one round trip old.
constexpr int confirmations = 3;

// The wait is bounded below the connection's read limit, so that a read
// waiting for another line is never taken for a server that is gone.
QString lockStatement(qlonglong personId)
{
    return QStringLiteral("set statement max_statement_time=") + QString::number(personLockWaitSeconds)
        + QStringLiteral(" for select id from personel_kartlari where id=") + QString::number(personId)
        + QStringLiteral(" for update");
}

// The change number beside each of the person's allowed visits of the day,
// in the order they were stored. The person's row, locked just before,
// gives it a row when there are none; a person deleted since the rules
// were read gives no row, and no number.
QString personDayStatement(qlonglong personId, const QDate &day, bool versioned)
{
    return QStringLiteral("select ") + (versioned ? QStringLiteral("k.surum") : QStringLiteral("null"))
        + QStringLiteral(", v.id, v.giris_saat, v.cikis_saat, v.cikisvarmi from personel_kartlari p ")
        + (versioned ? QStringLiteral("left join kural_surumu k on k.id=1 ") : QString())
        + QStringLiteral("left join personel_giriscikis v on v.personel_id=p.id and v.tarih=\"") + SqlDate(day)
        + QStringLiteral("\" and v.giris_izin=1 where p.id=") + QString::number(personId)
        + QStringLiteral(" order by v.id");
}

} // namespace

CardLookUp::CardLookUp(DoorConnection &door)
    : m_door(door)
    , m_query(door.baglanti())
{
    m_query.setForwardOnly(true);
}

CardFacts CardLookUp::facts(const CardRead &read)
{
    // Without the change number nothing confirms a kept copy: it is read
    // for every read.
    bool fresh = false;
    if (m_rules.isEmpty() || m_rules.readAt().date() != read.today || !m_door.keepsRuleVersion()) {
        readRules(read);
        fresh = true;
    }
    for (int attempt = 1;; ++attempt) {
        CardFacts facts = m_rules.factsFor(read);
        PersonDay day = lookUpPersonDay(facts.personId, read.today);
        const bool confirmed = day.ruleVersion ? day.ruleVersion == m_rules.ruleVersion() : fresh;
        if (confirmed || attempt == confirmations) {
            facts.visits = std::move(day.visits);
            return facts;
        }
        // The person locked may no longer hold the card.
        execOrThrow(m_query, QStringLiteral("rollback"));
        readRules(read);
        fresh = true;
    }
}

CardLookUp::PersonDay CardLookUp::lookUpPersonDay(std::optional<qlonglong> personId, const QDate &day)
{
    const bool versioned = m_door.keepsRuleVersion();
    QStringList statements{QStringLiteral("start transaction")};
    // A read of the same person on another line waits at the lock until
    // that one is committed; the statement after it then reads the number
    // and the visits as they stand.
    if (personId)
        statements << lockStatement(*personId) << personDayStatement(*personId, day, versioned);
    else
        statements << QStringLiteral("select ")
                + (versioned ? RuleVersion::currentNumberSql() : QStringLiteral("null"));
    execOrThrow(m_query, statements.join(u';'));
    PersonDay personDay;
    const UnreadResults unread(m_query);
    for (qsizetype i = 1; i < statements.size(); ++i)
        nextResultOrThrow(m_query);
    while (m_query.next()) {
        if (!m_query.value(0).isNull())
            personDay.ruleVersion = m_query.value(0).toLongLong();
        if (personId && !m_query.value(1).isNull())
            personDay.visits << CardFacts::Visit{m_query.value(1).toLongLong(), secondsOf(m_query.value(2)),
                                                 secondsOf(m_query.value(3)), m_query.value(4).toInt() == 0};
    }
    return personDay;
}

void CardLookUp::readRules(const CardRead &read)
{
    const int line = m_door.tablesKnowLines() ? m_door.line() : 0;
    m_rules = HeldDay(readHeldTables(m_door.baglanti(), line, QDateTime(read.today, read.time),
                                       HeldVisits::Without, m_door.keepsRuleVersion()));
}
