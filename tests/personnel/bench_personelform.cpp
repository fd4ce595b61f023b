// The personnel window with 10,000 persons and 2,000,000 stored visits:
// the time to open it, to move to the next person and to filter the list
// on a keystroke of the search.

#include "largehistory.h"
#include "linefixture.h"
#include "personnel/bolumform.h"
#include "personnel/personelform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Appended to the filling script, so the server's table statistics are refreshed after the two
// million visits go in and before anything is timed.
const char *analyze = R"(
analyze table personel_kartlari, personel_giriscikis;
)";

// Milliseconds a step takes until the window has painted its result.
double timed(const std::function<void()> &step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    // Only events already waiting are run, once; anything posted later by a timer is not counted
    // in the step.
    QCoreApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

// The list is taken by value, so sorting leaves the caller's list as it was. The median is the
// element at size/2: with 50 moves that is index 25, the upper of the two middle values; the
// maximum is the last one after sorting.
void report(const char *what, QList<double> millis)
{
    std::sort(millis.begin(), millis.end());
    std::printf("  %-22s %3lld times, median %7.2f ms, max %7.2f ms\n", what, millis.size(),
                millis.at(millis.size() / 2), millis.last());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QElapsedTimer setup;
    setup.start();
    LineFixture f(QString::fromUtf8(largeHistorySql) + QString::fromUtf8(analyze));
    std::fprintf(stderr, "filled in %.1f s: %lld persons, %lld visits\n", setup.elapsed() / 1000.0,
                 f.scalar("select count(*) from personel_kartlari").toLongLong(),
                 f.scalar("select count(*) from personel_giriscikis").toLongLong());

    std::unique_ptr<Tbolumform> bolumform;
    std::unique_ptr<Tpersonelform> form;
    // Both windows are built inside the timed step; the code window comes first because the
    // personnel window takes it by reference.
    const double built = timed([&] {
        bolumform = std::make_unique<Tbolumform>(*f.datalar, f.messages);
        form = std::make_unique<Tpersonelform>(*f.datalar, f.messages, *bolumform);
    });
    const auto show = [&] {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            std::fprintf(stderr, "window not shown\n");
    };
    // The window is shown, hidden and shown again, so the second number is for a window that has
    // already been shown once.
    const double opened = timed(show);
    form->hide();
    const double reopened = timed(show);

    QList<double> moves;
    QPushButton *next = form->cxDBNavigator2()->button(RecordNavigator::Next);
    // Fifty moves to the next person, each timed on its own.
    for (int i = 0; i < 50; ++i)
        moves << timed([next] { next->click(); });

    QList<double> keystrokes;
    QLineEdit *search = form->aratext();
    // Each text is typed one letter at a time and then erased one backspace at a time, so every
    // filter on the way, including the empty one at the end, is timed; the last text is two
    // Turkish letters.
    for (const QString &text : QStringList{"Ad1005", "Soyad10099", "00010", "Şa"}) {
        for (const QChar letter : text)
            keystrokes << timed([search, letter] { search->insert(letter); });
        while (!search->text().isEmpty())
            keystrokes << timed([search] { search->backspace(); });
    }
    // Any error the fixture's messages collected fails the run with exit code 1 before a time is
    // printed.
    if (!f.messages.errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(f.messages.errors.join(u'\n')));
        return 1;
    }

    std::printf("bench_personelform: built %.1f ms, opened %.1f ms (again %.1f ms); goal under 300 ms\n", built, opened,
                reopened);
    report("next person", moves);
    report("search keystroke", keystrokes);
    std::printf("  goal under 50 ms per keystroke\n");
    return 0;
}
