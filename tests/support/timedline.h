#pragma once

#include "fakeserialline.h"
#include "testframes.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

// A fake line that times each read from its arrival to its reply, for the
// benchmarks of the doors.
class TimedLine : public FakeSerialLine
{
public:
    bool write(const QByteArray &bytes) override
    {
        if (sentAt >= 0) {
            const QMutexLocker lock(&mutex);
            delays << (clock.nsecsElapsed() - sentAt) / 1e6;
            sentAt = -1;
        }
        return FakeSerialLine::write(bytes);
    }
    void send(const QByteArray &frame)
    {
        sentAt = clock.nsecsElapsed();
        feed(frame);
        // The reply is written while the frame is handled: a read left
        // unanswered must not time the next write of the line's steps.
        sentAt = -1;
        const QMutexLocker lock(&mutex);
        ++sent;
    }
    // The terminals' side: from now on, a read every period milliseconds on
    // the road's own clock, alternating terminals 1 and 2; cardOf gives the
    // n-th read's card.
    void startReads(QObject *owner, std::function<quint32(int n)> cardOf, int period = 50)
    {
        auto *reads = new QTimer(owner);
        // Lines read independently: no wake-up is moved to meet another timer's.
        reads->setTimerType(Qt::PreciseTimer);
        QObject::connect(reads, &QTimer::timeout, [this, cardOf, next = 0]() mutable {
            send(cardFrame(1 + next % 2, cardOf(next)));
            ++next;
        });
        clock.start();
        open();
        reads->start(period);
    }
    QList<double> takeDelays()
    {
        const QMutexLocker lock(&mutex);
        return std::exchange(delays, {});
    }
    // Reads sent since the last call.
    int takeSent()
    {
        const QMutexLocker lock(&mutex);
        return std::exchange(sent, 0);
    }

    QElapsedTimer clock;
    qint64 sentAt = -1;
    QMutex mutex;
    QList<double> delays;
    int sent = 0;
};

// One line of reply delays: count, median, p99 and the longest.
inline void printDelays(const char *what, QList<double> delays)
{
    if (delays.isEmpty()) {
        std::printf("  %-32s no replies\n", what);
        return;
    }
    std::sort(delays.begin(), delays.end());
    const auto n = delays.size();
    std::printf("  %-32s %4lld reads, median %.3f ms, p99 %.3f ms, max %.3f ms\n", what, n, delays.at(n / 2),
                delays.at(n * 99 / 100), delays.last());
}
