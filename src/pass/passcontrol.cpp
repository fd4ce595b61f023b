#include "pass/passcontrol.h"

#include "data/databaseerror.h"
#include "data/doorconnection.h"

PassControl::PassControl(DoorConnection &door, const PassDecision &decision, RecordWriters &writers)
    : m_query(door.baglanti())
    , m_lookUp(door)
    , m_decision(decision)
    , m_writers(writers)
{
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
    Outcome outcome{m_decision.decide(read, m_lookUp.facts(read)), {}};
    outcome.ids = m_writers.store(outcome.rows, RecordWriters::cardValue(read.kartno), key);
    return outcome;
}
