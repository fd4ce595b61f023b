/*
 * Times each stage of a card read on its own by calling the look-up, the decision and the record
 * writers directly against the fixture's door, rather than through the line. run() makes one plain
 * pass, then turns on the server's session statement profile through a query on the door's
 * connection and makes a second pass. After each profiled read it takes the new profile entries,
 * sorted into look-up, write and commit time. print() reports the median and p99 of every list, so
 * it needs run() to have filled them first.
 */
#pragma once

#include "data/doorconnection.h"
#include "linefixture.h"
#include "pass/cardlookup.h"
#include "pass/passdecision.h"
#include "pass/recordwriters.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

// Where a read's time goes: each step of the road timed on its own, then
// the same reads again with the server's statement profile on, for the
// server's own time in each round trip (the profile slows what it times).
class ReadSteps
{
public:
    explicit ReadSteps(LineFixture &f)
        : m_f(f)
        , m_profile(f.door->baglanti())
    {
    }

    // The profile history is set to 100 entries so the statements of one read are still listed
    // when takeServerTimes() runs after it. Profiling is switched off again once the second pass
    // ends.
    void run(int reads, QRandomGenerator &random)
    {
        steps(reads, random, false);
        m_profile.exec(QStringLiteral("set profiling_history_size=100"));
        m_profile.exec(QStringLiteral("set profiling=1"));
        steps(reads, random, true);
        m_profile.exec(QStringLiteral("set profiling=0"));
    }

    void print() const
    {
        std::printf("  where a read's time goes (each step timed on its own):\n");
        line("frame to read (client)", m_frame);
        line("look-up round trip", m_lookUp);
        line("decision (client)", m_decision);
        line("writes and commit round trip", m_writes);
        line("whole read", m_whole);
        std::printf("  the server's own time, with its statement profile on:\n");
        line("look-up statements", m_serverLookUp);
        line("write statements", m_serverWrites);
        line("commit", m_serverCommit);
    }

private:
    void steps(int reads, QRandomGenerator &random, bool profiled)
    {
        const RoadSettings settings = m_f.datalar->roadSettings();
        const PassDecision decision(settings.ekcikissaat, settings.izinsizlerikaydet);
        CardLookUp lookUp(*m_f.door);
        RecordWriters writers(*m_f.door);
        // The two passes start their reads at different hours of the fixture's day. Read i falls i
        // × 8 seconds after the start, so in the plain pass read 450 lands at 14:00.
        const QDateTime start(LineFixture::day, QTime(profiled ? 15 : 13, 0));
        for (int i = 0; i < reads; ++i) {
            // The kinds follow a fixed mix: kinds 0 to 5 read on terminal 1, kinds 6 to 8 on
            // terminal 2, and kind 9 on terminal 3 with card 555. Every other card is drawn from
            // 1000000 to 1009995.
            const int kind = i % 10;
            const quint32 card = kind == 9 ? 555 : 1000000 + random.bounded(9996);
            const int terminal = kind < 6 ? 1 : kind < 9 ? 2 : 3;
            QElapsedTimer timer;
            timer.start();
            const CardRead read = CardRead::of(cardFrame(terminal, card), start.addSecs(i * 8), m_f.door->line());
            const qint64 parsed = timer.nsecsElapsed();
            const CardFacts facts = lookUp.facts(read);
            const qint64 lookedUp = timer.nsecsElapsed();
            const ReadRows rows = decision.decide(read, facts);
            const qint64 decided = timer.nsecsElapsed();
            writers.store(rows, RecordWriters::cardValue(read.kartno),
                          ReadKey{m_f.door->line(), m_nextKey++});
            const qint64 stored = timer.nsecsElapsed();
            // Profiled reads add no client timings, because the profile slows the steps it times.
            if (profiled) {
                takeServerTimes();
                continue;
            }
            m_frame << parsed / 1e6;
            m_lookUp << (lookedUp - parsed) / 1e6;
            m_decision << (decided - lookedUp) / 1e6;
            m_writes << (stored - decided) / 1e6;
            m_whole << stored / 1e6;
        }
    }

    static void line(const char *what, QList<double> times)
    {
        std::sort(times.begin(), times.end());
        const auto n = times.size();
        // The median is element n/2 and the p99 is element n × 99 / 100. With 1000 reads these are
        // elements 500 and 990.
        std::printf("    %-30s median %.3f ms, p99 %.3f ms\n", what, times.at(n / 2), times.at(n * 99 / 100));
    }

    // The statements this read ran, as the profile lists them since the last.
    void takeServerTimes()
    {
        double lookUp = 0;
        double writes = 0;
        double commit = 0;
        // The list includes entries already counted for earlier reads, as well as this statement
        // itself.
        m_profile.exec(QStringLiteral("show profiles"));
        while (m_profile.next()) {
            const qlonglong id = m_profile.value(0).toLongLong();
            if (id <= m_lastProfiled)
                continue;
            m_lastProfiled = id;
            // The profile gives durations in seconds, which are turned into milliseconds here.
            const double millis = m_profile.value(1).toDouble() * 1000;
            const QString text = m_profile.value(2).toString();
            // Commits are counted on their own, inserts and updates as writes, and any other
            // statement except the "show" query is counted as look-up.
            if (text.startsWith(QLatin1String("commit")))
                commit += millis;
            else if (text.startsWith(QLatin1String("insert")) || text.startsWith(QLatin1String("update")))
                writes += millis;
            else if (!text.startsWith(QLatin1String("show")))
                lookUp += millis;
        }
        m_serverLookUp << lookUp;
        m_serverWrites << writes;
        m_serverCommit << commit;
    }

    LineFixture &m_f;
    QSqlQuery m_profile;
    qlonglong m_lastProfiled = 0;
    // Above the numbers the road's journal hands out in the run.
    qint64 m_nextKey = 90000000;
    QList<double> m_frame, m_lookUp, m_decision, m_writes, m_whole;
    QList<double> m_serverLookUp, m_serverWrites, m_serverCommit;
};
