#include "pass/passcontrol.h"

#include "data/databaseerror.h"
#include "data/doorconnection.h"
#include "pass/cardlookup.h"
#include "pass/fonksiyonlar.h"

PassControl::PassControl(DoorConnection &door, const PassDecision &decision, RecordWriters &writers)
    : m_door(door)
    , m_query(door.baglanti())
    , m_decision(decision)
    , m_writers(writers)
{
    learnHolders();
}

void PassControl::learnHolders()
{
    // Without the table now, every read searches until it learns.
    if (!m_query.exec(QStringLiteral("select id, kartno from personel_kartlari order by kartno")))
        return;
    while (m_query.next()) {
        bool numeric = false;
        const quint32 card = numericCardKey(m_query.value(1).toString()).toUInt(&numeric);
        if (numeric && !m_holders.contains(card))
            m_holders.insert(card, m_query.value(0).toLongLong());
    }
}

PassControl::Outcome PassControl::gecisdenetle(const CardRead &read, const std::optional<ReadKey> &key)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return decide(read, key);
        } catch (const DatabaseError &error) {
            // The read's transaction, opened by the look-up, is left open by
            // any failure and ended here; a lost connection has none left.
            if (!error.connectionLost())
                m_query.exec(QStringLiteral("rollback"));
            if (!error.worthRetrying() || attempt == 2)
                throw;
        }
    }
}

PassControl::Outcome PassControl::decide(const CardRead &read, const std::optional<ReadKey> &key)
{
    const QString card = RecordWriters::cardValue(read.cardNumber);
    const CardFacts facts = lookUpCard(m_query, read, card, holderHint(read.cardNumber));
    rememberHolder(read.cardNumber, facts);
    Outcome outcome{m_decision.decide(read, facts), {}};
    outcome.ids = m_writers.store(outcome.rows, card, key);
    return outcome;
}

std::optional<qlonglong> PassControl::holderHint(quint32 cardNumber) const
{
    const auto holder = m_holders.constFind(cardNumber);
    if (holder == m_holders.cend())
        return std::nullopt;
    return *holder;
}

void PassControl::rememberHolder(quint32 cardNumber, const CardFacts &facts)
{
    if (facts.holderId >= 0)
        m_holders.insert(cardNumber, facts.holderId);
    else
        m_holders.remove(cardNumber);
}
