/*
 * Runs pass control for the card road. Each frame becomes a CardRead. PassControl decides it when
 * the database answers and the journal is empty; otherwise it is decided from the held copy,
 * journaled, then answered. The held copy is reread through ServerWatch on a timer. Reads decided
 * while a copy is being read are kept in m_ownReads by sequence number and applied again once it
 * arrives. On reconnection the journal numbers are raised above the database's, and the journal
 * replays in batches. Each batch is scheduled as a zero-delay single shot, and a finished replay
 * asks for a fresh copy.
 */
#include "pass/passservice.h"

#include "base/clock.h"
#include "base/runningerrors.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "data/doorconnection.h"
#include "data/serverwatch.h"
#include "pass/helddayreader.h"
#include "terminal/terminalservice.h"

#include <QSqlQuery>

namespace {

// The journal warns while it holds this share of its size.
constexpr int fullWarning = ReadJournal::capacity / 10 * 8;

} // namespace

// Members start in declaration order, so m_decision and m_writers exist before m_passControl takes
// them, and m_journal exists before m_replay.
PassService::PassService(TerminalService &terminals, DoorConnection &door, ServerWatch &watch,
                         const RoadSettings &settings, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_terminals(terminals)
    , m_door(door)
    , m_watch(watch)
    , m_errors(terminals.errors())
    , m_clock(clock)
    , m_settings(settings)
    , m_decision(settings.ekcikissaat, settings.izinsizlerikaydet)
    , m_writers(door)
    , m_passControl(door, m_decision, m_writers)
    , m_journal(settings.journalPath, settings.hat)
    , m_replay(m_journal, m_writers, door, terminals.errors())
{
    // Stored reads cross to the user-interface thread as queued signals.
    qRegisterMetaType<StoredRead>();
    // When the journal fails to open it stays closed. takeRead then gets no number, and offline
    // decisions are dropped.
    if (const QString failure = m_journal.open(); !failure.isEmpty())
        m_errors.report(QStringLiteral("Okuma günlüğü açılamadı; veritabanına ulaşılamadığında okumalar cevapsız "
                                       "kalır. %1")
                            .arg(failure));
    // The destructor clears this handler, so the line stops calling into a destroyed service.
    m_terminals.setCardHandler([this](const QByteArray &frame) { takeRead(frame); });
    // After whoever reconnected has told so: what the journal meets comes later.
    connect(&m_door, &WatchedConnection::reconnected, this, &PassService::connectionBack, Qt::QueuedConnection);
    connect(&m_door, &WatchedConnection::connectionLost, this, &PassService::tellState);
    m_refresh.setInterval(heldDayRefreshMilliseconds);
    connect(&m_refresh, &QTimer::timeout, this, &PassService::refreshHeldDay);
    m_refresh.start();
    // A connection already up sends no reconnected signal, so the checks and replay start here.
    if (m_door.isConnected())
        connectionBack();
}

PassService::~PassService()
{
    m_terminals.setCardHandler({});
}

void PassService::takeRead(const QByteArray &frame)
{
    const CardRead read = CardRead::of(frame, m_clock.now(), m_door.tablesKnowLines() ? m_door.line() : 0);
    // A number is taken before the decision, online or not. It keys the stored rows and the
    // journal entry.
    const std::optional<qint64> number = m_journal.isOpen() ? m_journal.nextNumber() : std::nullopt;
    // Without a held copy, as just after a start that found a journal, the
    // journal goes first and the tables decide.
    if (m_door.isConnected() && m_held.isEmpty())
        replayAll();
    // Reads wait behind the journal until it is stored, so that the
    // database gets every read in the order it was decided.
    if (m_door.isConnected() && m_journal.waitingCount() == 0 && decideOnline(read, number))
        return;
    // The read is dropped when offline deciding is off, when there is no journal number, or when
    // there is no held copy.
    if (!m_settings.cevrimdisikarar || !number || m_held.isEmpty()) {
        m_errors.dropRead();
        return;
    }
    decideOffline(read, *number);
}

bool PassService::decideOnline(const CardRead &read, std::optional<qint64> number)
{
    const std::optional<ReadKey> key =
        number ? std::optional<ReadKey>(ReadKey{m_settings.hat, *number, false}) : std::nullopt;
    try {
        const PassControl::Outcome outcome = m_passControl.gecisdenetle(read, key);
        // The terminal is answered only after the rows are stored.
        m_terminals.line().cihazagonder(read.terminal, outcome.rows.movement.status);
        remember(outcome.rows, outcome.ids.pair, number.value_or(0));
        Q_EMIT readStored(StoredRead{outcome.rows, outcome.ids.movement, outcome.ids.pair, false});
        return true;
    } catch (const DatabaseError &error) {
        // Any other database error is reported and the read counts as handled. It is neither
        // answered nor decided offline.
        if (!error.connectionLost()) {
            m_errors.report(error.text());
            return true;
        }
        // Whether a commit under way was stored is unknown: the read's key
        // keeps it from being stored twice.
        m_door.markLost(error.text());
        return false;
    }
}

void PassService::decideOffline(const CardRead &read, qint64 number)
{
    // The copy is past trust when it is older than cevrimdisisaat hours; 12 gives 43200 seconds.
    // The qint64 cast keeps the product in 64 bits.
    const bool pastTrust = m_held.readAt().secsTo(m_clock.now()) > qint64(m_settings.cevrimdisisaat) * 3600;
    if (pastTrust && !m_warnedPastTrust)
        m_errors.report(QStringLiteral("Kayıtlı bilgiler %1 saatten eski: tanınan kartlar son kayıtlı kurallarla, "
                                       "tanınmayan kartlar reddedilerek karar veriliyor.")
                            .arg(m_settings.cevrimdisisaat));
    // The warning appears once per stretch of past-trust reads. Going back under the limit, or
    // taking a fresh copy, allows it again.
    m_warnedPastTrust = pastTrust;
    const ReadRows rows = m_decision.decide(read, m_held.factsFor(read, pastTrust));
    const JournaledRead journaled{number,
                                  m_settings.hat,
                                  read.terminal,
                                  read.kartno,
                                  read.today,
                                  read.time,
                                  rows.movement.status,
                                  rows.movement.messageCode,
                                  rows.toJson(),
                                  {}};
    // A read the journal cannot keep could be lost: no door opens on it.
    if (!m_journal.append(journaled)) {
        m_errors.report(QStringLiteral("Okuma günlüğe yazılamadı; okuma cevapsız kaldı. %1").arg(m_journal.lastError()));
        m_errors.dropRead();
        return;
    }
    // The terminal is answered only after the journal has kept the read.
    m_terminals.line().cihazagonder(read.terminal, rows.movement.status);
    remember(rows, 0, number);
    Q_EMIT readJournaled(StoredRead{rows, std::nullopt, 0, true});
    tellState();
    // While connected, a waiting journal was what blocked the online decision, so the replay is
    // pushed along.
    if (m_door.isConnected())
        replayStep();
}

void PassService::remember(const ReadRows &rows, qlonglong pairId, qint64 number)
{
    m_held.apply(rows, pairId, number);
    // Own reads are kept only while some copy is still being read.
    if (!m_copiesAskedAt.empty())
        m_ownReads.push_back({m_nextSequence, rows, pairId, number});
    ++m_nextSequence;
}

void PassService::refreshHeldDay()
{
    // A copy read while the journal waits would miss what it holds.
    if (!m_door.isConnected() || m_journal.waitingCount() > 0)
        return;
    // Reads with a sequence at or above this mark may be missing from the copy asked for now.
    m_copiesAskedAt.push_back(m_nextSequence);
    const int line = m_door.tablesKnowLines() ? m_door.line() : 0;
    const QDateTime now = m_clock.now();
    m_watch.run(
        [this, line, now](QSqlDatabase &connection) -> ServerWatch::Completion {
            try {
                // Read with visits and without the change number, the reader's defaults.
                auto held = std::make_shared<HeldDay>(readHeldTables(connection, line, now));
                return [this, held] { takeHeldDay(held, {}); };
            } catch (const DatabaseError &error) {
                return [this, text = error.text()] { takeHeldDay(nullptr, text); };
            }
        },
        this);
}

void PassService::takeHeldDay(std::shared_ptr<HeldDay> held, const QString &failure)
{
    // The watch answers in the order it was asked.
    const quint64 since = m_copiesAskedAt.front();
    m_copiesAskedAt.pop_front();
    if (held) {
        m_held = std::move(*held);
        while (!m_ownReads.empty() && m_ownReads.front().sequence < since)
            m_ownReads.pop_front();
        for (const OwnRead &own : m_ownReads)
            m_held.apply(own.rows, own.pairId, own.number);
        m_warnedPastTrust = false;
    } else {
        m_errors.report(QStringLiteral("Kapıların kayıtlı bilgileri okunamadı. %1").arg(failure));
    }
    // Only reads that the next outstanding copy may miss are kept; with none outstanding, all are
    // cleared.
    if (m_copiesAskedAt.empty())
        m_ownReads.clear();
    else
        while (!m_ownReads.empty() && m_ownReads.front().sequence < m_copiesAskedAt.front())
            m_ownReads.pop_front();
}

void PassService::connectionBack()
{
    if (!m_door.tablesKnowReads())
        m_errors.report(QStringLiteral("Veritabanı okuma numaralarını tanımıyor: veritabanına ulaşılamadığında karar "
                                       "verilen okumalar iki kez yazılabilir. `nimbora-admin init-db` ile "
                                       "veritabanını güncelleyin."));
    if (!m_door.keepsRuleVersion())
        m_errors.report(QStringLiteral("Veritabanı kuralların değişiklik numarasını tutmuyor: kapılar kuralları her "
                                       "okumada yeniden okuyor ve geç cevap verebilir. `nimbora-admin init-db` ile "
                                       "veritabanını güncelleyin."));
    // Numbers are raised before the replay starts, so new reads never reuse numbers the database
    // already stores.
    raiseNumbers();
    replayStep();
}

void PassService::raiseNumbers()
{
    // A journal made anew must not hand out numbers the database holds.
    if (!m_journal.isOpen() || !m_door.tablesKnowReads())
        return;
    QSqlQuery query(m_door.baglanti());
    const QString line = QString::number(m_settings.hat);
    // Takes the larger of the two tables' highest okuma_no for this hat, with 0 where a table has
    // none.
    if (query.exec(QStringLiteral("select greatest(coalesce((select max(okuma_no) from hareketler where hat=") + line
                   + QStringLiteral("), 0), coalesce((select max(okuma_no) from personel_giriscikis where hat=")
                   + line + QStringLiteral("), 0))"))
        && query.next())
        m_journal.raiseAbove(query.value(0).toLongLong());
    else if (isConnectionLoss(query.lastError()))
        m_door.markLost(query.lastError().text());
}

void PassService::replayStep()
{
    // At most one replay step is pending at a time.
    if (m_replayScheduled)
        return;
    switch (m_replay.step()) {
    case JournalReplay::Step::More:
        Q_EMIT journalStored();
        // Reads that came meanwhile are decided between batches.
        m_replayScheduled = true;
        // A zero delay returns to the event loop, where waiting card reads are taken before the
        // next batch.
        QTimer::singleShot(0, this, [this] {
            m_replayScheduled = false;
            replayStep();
        });
        break;
    case JournalReplay::Step::Done:
        // The journal is empty, so a copy read now holds every journaled read.
        refreshHeldDay();
        break;
    case JournalReplay::Step::Lost:
        break;
    }
    tellState();
}

void PassService::replayAll()
{
    // Blocks until the journal is Done or the connection is Lost.
    while (m_replay.step() == JournalReplay::Step::More)
        Q_EMIT journalStored();
    tellState();
}

void PassService::tellState()
{
    const int waiting = m_journal.waitingCount();
    // The waiting count is shown only when offline deciding is on, a copy is held, and the road is
    // offline or still has reads waiting; otherwise -1 is shown.
    const bool held = m_settings.cevrimdisikarar && !m_held.isEmpty() && (!m_door.isConnected() || waiting > 0);
    m_errors.setHeldDecisions(held ? waiting : -1);
    if (waiting >= fullWarning && !m_warnedFull)
        m_errors.report(QStringLiteral("Okuma günlüğü dolmak üzere: %1 okuma bekliyor (%2).")
                            .arg(waiting)
                            .arg(m_journal.path()));
    // Warns once and again only after waiting has dropped below fullWarning. A capacity of 1000
    // gives 800.
    m_warnedFull = waiting >= fullWarning;
}

CardRoad::Extension passOnRoad(const RoadSettings &settings, const Clock &clock, Tdatalar *datalar)
{
    // settings is copied into the extension, while clock is held by reference and must outlive
    // every service made from it.
    return [settings, &clock, datalar](TerminalService &terminals, DoorConnection &door, ServerWatch &watch) {
        auto pass = std::make_unique<PassService>(terminals, door, watch, settings, clock);
        if (datalar) {
            // Both kinds of read reach takeRead, and StoredRead's last flag tells journaled reads
            // apart.
            QObject::connect(pass.get(), &PassService::readStored, datalar, &Tdatalar::takeRead);
            QObject::connect(pass.get(), &PassService::readJournaled, datalar, &Tdatalar::takeRead);
            QObject::connect(pass.get(), &PassService::journalStored, datalar, &Tdatalar::takeJournalStored);
        }
        return std::unique_ptr<QObject>(std::move(pass));
    };
}
