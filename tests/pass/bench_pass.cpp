// Time from a card frame's arrival at the receive handler to its reply on
// the line, with 10,000 persons and 2,000,000 stored visits.

#include "largehistory.h"
#include "linefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

class TimedLine : public FakeSerialLine
{
public:
    bool write(const QByteArray &bytes) override
    {
        repliedAt = clock.nsecsElapsed();
        return FakeSerialLine::write(bytes);
    }
    QElapsedTimer clock;
    qint64 repliedAt = -1;
};

const char *breaks = R"(
insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30');
analyze table personel_kartlari, personel_giriscikis;
)";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QElapsedTimer setup;
    setup.start();
    LineFixture f(QString::fromUtf8(largeHistorySql) + QString::fromUtf8(breaks));
    std::fprintf(stderr, "filled in %.1f s: %lld persons, %lld visits\n", setup.elapsed() / 1000.0,
                 f.scalar("select count(*) from personel_kartlari").toLongLong(),
                 f.scalar("select count(*) from personel_giriscikis").toLongLong());

    TimedLine port;
    TerminalService terminals(port, *f.ini, *f.datalar, f.messages, [] {});
    PassService pass(terminals, *f.datalar, f.clock);
    terminals.startAnnouncement();
    port.open();

    QRandomGenerator random(7);
    QList<double> millis;
    QList<double> byKind[3];
    const int reads = 1000;
    for (int i = 0; i < reads; ++i) {
        const int kind = i % 10;
        const qint32 card = kind == 9 ? 555 : 1000000 + int(random.bounded(9996));
        const int terminal = kind < 6 ? 1 : kind < 9 ? 2 : 3;
        f.clock.moment = QDateTime(LineFixture::day, QTime(8, 0).addSecs(i * 30));
        port.repliedAt = -1;
        port.clock.start();
        port.feed(cardFrame(terminal, card));
        if (port.repliedAt < 0) {
            std::fprintf(stderr, "no reply to read %d: %s\n", i, qPrintable(terminals.errors().latest()));
            return 1;
        }
        millis << port.repliedAt / 1e6;
        byKind[kind < 6 ? 0 : kind < 9 ? 1 : 2] << port.repliedAt / 1e6;
    }
    std::sort(millis.begin(), millis.end());
    const char *names[3] = {"entries", "exits", "no door"};
    for (int k = 0; k < 3; ++k) {
        std::sort(byKind[k].begin(), byKind[k].end());
        std::printf("  %-8s %4lld reads, median %.3f ms, p99 %.3f ms\n", names[k], byKind[k].size(),
                    byKind[k].at(byKind[k].size() / 2), byKind[k].at(byKind[k].size() * 99 / 100));
    }
    std::printf("bench_pass: %d reads, median %.3f ms, p99 %.3f ms, max %.3f ms\n", reads, millis.at(reads / 2),
                millis.at(reads * 99 / 100), millis.last());
    return 0;
}
