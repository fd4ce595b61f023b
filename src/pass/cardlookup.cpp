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

// The person's allowed visits of the day, in the order they were stored.
QString visitsStatement(qlonglong personId, const QDate &day)
{
    return QStringLiteral("select id, giris_saat, cikis_saat, cikisvarmi from personel_giriscikis where personel_id=")
        + QString::number(personId) + QStringLiteral(" and tarih=\"") + SqlDate(day)
        + QStringLiteral("\" and giris_izin=1 order by id");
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
    // After the lock, so that the number and the visits are read as they
    // stand once another line's read of the person is committed.
    const QString version = m_door.keepsRuleVersion() ? RuleVersion::currentNumberSql() : QStringLiteral("null");
    QStringList statements{QStringLiteral("start transaction")};
    // A read of the same person on another line waits here until that one
    // is committed.
    if (personId)
        statements << lockStatement(*personId);
    statements << QStringLiteral("select ") + version;
    if (personId)
        statements << visitsStatement(*personId, day);
    execOrThrow(m_query, statements.join(u';'));
    PersonDay personDay;
    const UnreadResults unread(m_query);
    nextResultOrThrow(m_query);
    if (personId)
        nextResultOrThrow(m_query);
    if (m_query.next() && !m_query.value(0).isNull())
        personDay.ruleVersion = m_query.value(0).toLongLong();
    if (!personId)
        return personDay;
    nextResultOrThrow(m_query);
    while (m_query.next())
        personDay.visits << CardFacts::Visit{m_query.value(0).toLongLong(), secondsOf(m_query.value(1)),
                                             secondsOf(m_query.value(2)), m_query.value(3).toInt() == 0};
    return personDay;
}

void CardLookUp::readRules(const CardRead &read)
{
    const int line = m_door.tablesKnowLines() ? m_door.line() : 0;
    m_rules = HeldDay(readHeldTables(m_door.baglanti(), line, QDateTime(read.today, read.time),
                                       HeldVisits::Without, m_door.keepsRuleVersion()));
}
