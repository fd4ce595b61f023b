#pragma once

#include "data/readrows.h"
#include "pass/recordwriters.h"

#include <QList>

class DoorConnection;
class ReadJournal;
class RunningErrors;

// Writes the reads decided while the database did not answer into it, in
// the order they were decided, a batch at a time. A read the database
// refuses stays in the journal, out of the way of the rest, and is told to
// the running errors; nothing is dropped.
class JournalReplay
{
public:
    static constexpr int batchSize = 200;

    JournalReplay(ReadJournal &journal, RecordWriters &writers, DoorConnection &door, RunningErrors &errors);

    enum class Step { More, Done, Lost };
    // Stores the next batch of waiting reads.
    Step step();

private:
    using Batch = QList<std::pair<ReadRows, ReadKey>>;
    // Stores each read on its own, setting aside the ones refused; false
    // when the connection was lost.
    bool storeOneByOne(const Batch &batch);

    ReadJournal &m_journal;
    RecordWriters &m_writers;
    DoorConnection &m_door;
    RunningErrors &m_errors;
};
