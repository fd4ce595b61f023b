#pragma once

#include "data/storedread.h"
#include "pass/heldday.h"
#include "pass/journalreplay.h"
#include "pass/passcontrol.h"
#include "pass/passdecision.h"
#include "pass/readjournal.h"
#include "pass/recordwriters.h"
#include "terminal/cardroad.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>

class Clock;
class DoorConnection;
class RunningErrors;
class ServerWatch;
class Tdatalar;
class TerminalService;

// Pass control on the terminal line: every card read the line hands over is
// decided, stored and answered on the line's own thread and connection,
// then told as values to whoever shows it. While the database does not
// answer, reads are decided from the held copy of the day, journaled, and
// only then answered; once it answers again the journal is stored in order
// before reads are decided from the tables again.
class PassService : public QObject
{
    Q_OBJECT

public:
    // The held copy is read anew at most this often while the database answers.
    static constexpr int heldDayRefreshMilliseconds = 30000;

    PassService(TerminalService &terminals, DoorConnection &door, ServerWatch &watch, const RoadSettings &settings,
                const Clock &clock, QObject *parent = nullptr);
    ~PassService() override;

    // Reads journaled and not yet stored in the database.
    int waitingReads() const { return m_journal.waitingCount(); }
    // Reads the database refused when the journal was stored; they stay in it.
    int refusedReads() const { return m_journal.refusedCount(); }
    // When the held copy was read; invalid while none is held.
    QDateTime heldSince() const { return m_held.readAt(); }
    // Reads the held copy anew now, when the database answers.
    void refreshHeldDay();

Q_SIGNALS:
    // A read was committed and answered: its rows with their ids.
    void readStored(const StoredRead &read);
    // A read was decided from the held copy, journaled and answered: its
    // rows, offline and without ids.
    void readJournaled(const StoredRead &read);
    // Journaled reads were stored in the database.
    void journalStored();

private:
    struct OwnRead
    {
        quint64 sequence = 0;
        ReadRows rows;
        qlonglong pairId = 0;
        qint64 number = 0;
    };

    void takeRead(const QByteArray &frame);
    // False when the database did not answer.
    bool decideOnline(const CardRead &read, std::optional<qint64> number);
    void decideOffline(const CardRead &read, qint64 number);
    void remember(const ReadRows &rows, qlonglong pairId, qint64 number);
    // A copy asked for at since was read, or could not be (held empty).
    void takeHeldDay(std::shared_ptr<HeldDay> held, const QString &failure);
    void connectionBack();
    void replayStep();
    // Stores the whole journal now.
    void replayAll();
    void raiseNumbers();
    void tellState();

    TerminalService &m_terminals;
    DoorConnection &m_door;
    ServerWatch &m_watch;
    RunningErrors &m_errors;
    const Clock &m_clock;
    RoadSettings m_settings;
    PassDecision m_decision;
    RecordWriters m_writers;
    PassControl m_passControl;
    ReadJournal m_journal;
    JournalReplay m_replay;
    HeldDay m_held;
    // This road's reads since a held copy being read was asked for, which
    // the copy may not hold yet; kept only while one is being read.
    std::deque<OwnRead> m_ownReads;
    quint64 m_nextSequence = 0;
    // Where the copies being read were asked for, oldest first.
    std::deque<quint64> m_copiesAskedAt;
    QTimer m_refresh;
    bool m_replayScheduled = false;
    bool m_warnedPastTrust = false;
    bool m_warnedFull = false;
};

// The pass decision as the card road's addition, made on the road; each
// stored read goes to datalar on its own thread, when one is given.
CardRoad::Extension passOnRoad(const RoadSettings &settings, const Clock &clock, Tdatalar *datalar = nullptr);
