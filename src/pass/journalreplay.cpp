/*
 * Moves journaled reads into the database a batch at a time. step takes up to batchSize waiting
 * reads and parses each one's stored rows. It writes the parsable ones in one storeJournaled call
 * and, on success, removes their numbers from the journal. Any other database error retries the
 * batch read by read in storeOneByOne, which refuses only the offending reads. A lost connection
 * marks the door lost and stops, leaving the reads waiting.
 */
#include "pass/journalreplay.h"

#include "base/runningerrors.h"
#include "data/databaseerror.h"
#include "data/doorconnection.h"
#include "pass/readjournal.h"
#include "pass/recordwriters.h"

JournalReplay::JournalReplay(ReadJournal &journal, RecordWriters &writers, DoorConnection &door,
                             RunningErrors &errors)
    : m_journal(journal)
    , m_writers(writers)
    , m_door(door)
    , m_errors(errors)
{
}

JournalReplay::Step JournalReplay::step()
{
    // While offline the journal is not touched, so every read stays waiting.
    if (!m_door.isConnected())
        return Step::Lost;
    const QList<JournaledRead> reads = m_journal.waiting(batchSize);
    if (reads.isEmpty())
        return Step::Done;
    Batch batch;
    QList<qint64> numbers;
    for (const JournaledRead &read : reads) {
        const std::optional<ReadRows> rows = ReadRows::fromJson(read.rows);
        // An unparsable read is marked refused and reported. It stays out of the batch so it
        // cannot stop the others.
        if (!rows) {
            m_journal.refuse(read.number, QStringLiteral("Okuma kaydı okunamadı."));
            m_errors.report(QStringLiteral("Günlükteki %1 numaralı okuma okunamadı; günlükte bırakıldı.")
                                .arg(read.number));
            continue;
        }
        batch << std::pair{*rows, ReadKey{read.line, read.number, true}};
        // numbers follows batch order and lists only the reads actually sent.
        numbers << read.number;
    }
    try {
        m_writers.storeJournaled(batch);
    } catch (const DatabaseError &error) {
        if (error.connectionLost()) {
            m_door.markLost(error.text());
            return Step::Lost;
        }
        // The batch is retried one read at a time to find which reads the database refuses.
        return storeOneByOne(batch) ? Step::More : Step::Lost;
    }
    // A failing remove is only reported, and the step still counts as More.
    if (!m_journal.remove(numbers))
        m_errors.report(QStringLiteral("Okuma günlüğü güncellenemedi: %1").arg(m_journal.lastError()));
    return Step::More;
}

bool JournalReplay::storeOneByOne(const Batch &batch)
{
    for (const auto &read : batch) {
        const qint64 number = read.second.number;
        try {
            // A one-read batch means a refusal touches only this read.
            m_writers.storeJournaled({read});
        } catch (const DatabaseError &error) {
            if (error.connectionLost()) {
                m_door.markLost(error.text());
                return false;
            }
            m_journal.refuse(number, error.text());
            m_errors.report(QStringLiteral("Veritabanı günlükteki %1 numaralı okumayı kabul etmedi; okuma günlükte "
                                           "bırakıldı. %2")
                                .arg(number)
                                .arg(error.text()));
            continue;
        }
        // Each read is removed as soon as it is stored, so a connection lost later in the loop
        // leaves only unstored reads waiting.
        m_journal.remove({number});
    }
    return true;
}
