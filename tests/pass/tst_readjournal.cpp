/*
 * Exercises the read journal, a file-backed store that hands out rising read numbers for one line
 * and keeps appended reads waiting until they are removed or refused. Each test gets a fresh
 * temporary folder from init, opens the journal through openJournal, takes numbers with
 * nextNumber, appends reads under them and checks the waiting and refused reads and their counts,
 * often after closing and reopening to prove what persists. Failure paths cover a duplicate
 * number, a file belonging to another line and a folder that cannot be made.
 */
#include "pass/readjournal.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Line every journal is opened for unless a test asks for another; cardRead stamps it into each
// read too.
constexpr int line = 3;

// A complete read with fixed values in every field, so tests set only the number and what they
// vary.
JournaledRead cardRead(qint64 number, const QString &cardText = QStringLiteral("0000123456"))
{
    JournaledRead read;
    read.number = number;
    read.line = line;
    read.terminal = 2;
    read.cardText = cardText;
    read.date = QDate(2024, 3, 5);
    read.time = QTime(8, 15, 42);
    read.status = 1;
    read.messageCode = 1;
    read.rows = R"({"hareket":1})";
    return read;
}

// Every field as text, so that a comparison names the one that differs.
QStringList fields(const JournaledRead &read)
{
    // Time keeps milliseconds and rows go as hex, so bytes such as NUL or 0xff compare as readable
    // text.
    return {QString::number(read.number),           QString::number(read.line),
            QString::number(read.terminal),         read.cardText,
            read.date.toString(Qt::ISODate),        read.time.toString(QStringLiteral("hh:mm:ss.zzz")),
            QString::number(read.status),           QString::number(read.messageCode),
            QString::fromLatin1(read.rows.toHex()), read.refusal};
}

QList<QStringList> fields(const QList<JournaledRead> &reads)
{
    QList<QStringList> all;
    for (const JournaledRead &read : reads)
        all << fields(read);
    return all;
}

} // namespace

class TestReadJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // In a folder of its own, which the journal has to make.
    QString journalPath() const { return m_dir->filePath(QStringLiteral("gunluk/okumalar.db")); }

    // A failed open is only logged; the journal is returned anyway so the test itself checks
    // isOpen.
    std::unique_ptr<ReadJournal> openJournal(int journalLine = line)
    {
        auto journal = std::make_unique<ReadJournal>(journalPath(), journalLine);
        const QString failure = journal->open();
        if (!failure.isEmpty())
            qWarning() << failure;
        return journal;
    }

    qint64 takeNumber(ReadJournal &journal)
    {
        // On failure logs the journal's error and returns -1, which a later comparison then
        // exposes.
        const std::optional<qint64> number = journal.nextNumber();
        if (!number)
            qWarning() << journal.lastError();
        return number.value_or(-1);
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init before every test function, so each gets its own empty folder and
        // journal file.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void readsWaitInNumberOrderWithEveryField()
    {
        QList<JournaledRead> reads;
        {
            auto journal = openJournal();
            QVERIFY(journal->isOpen());
            QCOMPARE(journal->path(), journalPath());

            JournaledRead ordinary = cardRead(takeNumber(*journal));
            // Non-ASCII UTF-8 text that must come back byte for byte.
            ordinary.rows = QStringLiteral(R"({"isim":"Şükrü Öğüt"})").toUtf8();

            // Edge values: a card text with a sign, terminal 255, the last second of a year, rows
            // with an embedded NUL and 0xff, and below, midnight of the next day with a letter and
            // a trailing space in the card text.
            JournaledRead lastSecondOfYear = cardRead(takeNumber(*journal), QStringLiteral("-000000005"));
            lastSecondOfYear.terminal = 255;
            lastSecondOfYear.date = QDate(2024, 12, 31);
            lastSecondOfYear.time = QTime(23, 59, 59);
            lastSecondOfYear.status = 5;
            lastSecondOfYear.messageCode = 10;
            lastSecondOfYear.rows = QByteArray("a\0b\xff", 4);

            JournaledRead midnight = cardRead(takeNumber(*journal), QStringLiteral("00000A123 "));
            midnight.date = QDate(2025, 1, 1);
            midnight.time = QTime(0, 0, 0);
            midnight.status = 3;
            midnight.messageCode = 7;

            reads = {ordinary, lastSecondOfYear, midnight};
            // Written last first: the order must come from the numbers.
            for (auto read = reads.crbegin(); read != reads.crend(); ++read)
                QVERIFY2(journal->append(*read), qPrintable(journal->lastError()));

            QCOMPARE(journal->waitingCount(), 3);
            QCOMPARE(fields(journal->waiting(10)), fields(reads));
            // waiting(n) returns at most n reads, lowest numbers first.
            QCOMPARE(fields(journal->waiting(2)), fields(reads.first(2)));
            QCOMPARE(journal->refusedCount(), 0);
        }
        // The block above closed the first journal; the same reads must come back from the file.
        auto reopened = openJournal();
        QCOMPARE(reopened->waitingCount(), 3);
        QCOMPARE(fields(reopened->waiting(10)), fields(reads));
    }

    void aNumberIsAppendedOnce()
    {
        auto journal = openJournal();
        const JournaledRead read = cardRead(takeNumber(*journal));
        QVERIFY(journal->append(read));
        QVERIFY(!journal->append(read));
        QVERIFY(!journal->lastError().isEmpty());
        QCOMPARE(journal->waitingCount(), 1);
        QCOMPARE(journal->waiting(10).size(), 1);
    }

    void numbersNeverRepeat()
    {
        qint64 largest = 0;
        {
            auto journal = openJournal();
            // More than one block of reserved numbers.
            for (int i = 0; i < 2500; ++i) {
                const qint64 number = takeNumber(*journal);
                QVERIFY(number > largest);
                largest = number;
            }
        }
        {
            auto journal = openJournal();
            // After reopening, numbering resumes above the largest number handed out before.
            const qint64 afterRestart = takeNumber(*journal);
            QVERIFY2(afterRestart > largest, qPrintable(QStringLiteral("%1 <= %2").arg(afterRestart).arg(largest)));
            largest = afterRestart;
        }
        // A new file counts from the clock, trusting a line never to take a
        // thousand numbers a millisecond; the test keeps to that.
        QTest::qSleep(10);
        // The file and its -wal and -shm companions are deleted so the next open starts a new
        // file.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(journalPath() + suffix);
        QVERIFY(!QFile::exists(journalPath()));
        auto anew = openJournal();
        const qint64 inNewFile = takeNumber(*anew);
        QVERIFY2(inNewFile > largest, qPrintable(QStringLiteral("%1 <= %2").arg(inNewFile).arg(largest)));
    }

    void raiseAboveHoldsAcrossRestart()
    {
        // The current milliseconds times a thousand, plus 50,000,000, puts the target well above
        // what clock-based counting gives now, so the first number must come from the raise.
        const qint64 raised = QDateTime::currentMSecsSinceEpoch() * 1000 + 50'000'000;
        {
            auto journal = openJournal();
            QVERIFY(journal->raiseAbove(raised));
        }
        auto journal = openJournal();
        const qint64 first = takeNumber(*journal);
        QVERIFY(first > raised);
        // A lower number leaves the counter where it is.
        QVERIFY(journal->raiseAbove(first - 1000));
        QCOMPARE(takeNumber(*journal), first + 1);
        // A higher target moves the counter so the next number is one above it: first + 5000 gives
        // first + 5001.
        QVERIFY(journal->raiseAbove(first + 5000));
        QCOMPARE(takeNumber(*journal), first + 5001);
        // No number fits above the largest qint64, so raising to it must fail.
        QVERIFY(!journal->raiseAbove(std::numeric_limits<qint64>::max()));
        QVERIFY(!journal->lastError().isEmpty());
    }

    void aReadBeyondTheReservationKeepsNumbersAbove()
    {
        qint64 appended = 0;
        {
            auto journal = openJournal();
            // Appends under a number 50,000 past the one taken, which nextNumber never handed out;
            // reopening must still number above it.
            appended = takeNumber(*journal) + 50'000;
            QVERIFY(journal->append(cardRead(appended)));
        }
        auto reopened = openJournal();
        QVERIFY(takeNumber(*reopened) > appended);
    }

    void storedReadsLeaveRefusedOnesStay()
    {
        // Four reads end in four states: removed, refused with a text, refused without one, and
        // left waiting.
        qint64 numbers[4] = {};
        const QString duplicate = QStringLiteral("Duplicate entry '3-17' for key 'okuma'");
        {
            auto journal = openJournal();
            for (qint64 &number : numbers) {
                number = takeNumber(*journal);
                QVERIFY(journal->append(cardRead(number)));
            }
            QVERIFY(journal->remove({numbers[0]}));
            QVERIFY2(journal->refuse(numbers[1], duplicate), qPrintable(journal->lastError()));
            // Without a text it still must not be sent again.
            QVERIFY(journal->refuse(numbers[2], QString()));
            // Refusing an already refused or a removed number fails.
            QVERIFY(!journal->refuse(numbers[1], duplicate));
            QVERIFY(!journal->refuse(numbers[0], duplicate));
            QCOMPARE(journal->waitingCount(), 1);
            QCOMPARE(journal->refusedCount(), 2);
        }
        auto reopened = openJournal();
        QCOMPARE(reopened->waitingCount(), 1);
        QCOMPARE(reopened->refusedCount(), 2);
        const QList<JournaledRead> waiting = reopened->waiting(10);
        QCOMPARE(waiting.size(), 1);
        QCOMPARE(waiting.first().number, numbers[3]);
        const QList<JournaledRead> refused = reopened->refused();
        QCOMPARE(refused.size(), 2);
        JournaledRead expected = cardRead(numbers[1]);
        expected.refusal = duplicate;
        // Refused reads come back in number order with every field intact plus the refusal text.
        QCOMPARE(fields(refused.first()), fields(expected));
        QCOMPARE(refused.last().number, numbers[2]);
        // The read refused with an empty text still reads back with a non-empty refusal.
        QVERIFY(!refused.last().refusal.isEmpty());

        // remove takes waiting and refused numbers alike, in any order; only the refusal of
        // numbers[2] is left.
        QVERIFY(reopened->remove({numbers[3], numbers[1]}));
        QCOMPARE(reopened->waitingCount(), 0);
        QCOMPARE(reopened->refusedCount(), 1);
        QVERIFY(reopened->waiting(10).isEmpty());
    }

    void aFileOfAnotherLineIsRefused()
    {
        // The temporary journal closes at the end of this statement, leaving a file made for this
        // line that another line's journal must refuse, naming the path in its failure.
        QVERIFY(openJournal(line)->isOpen());
        ReadJournal other(journalPath(), line + 1);
        const QString failure = other.open();
        QVERIFY(failure.contains(journalPath()));
        QVERIFY(!other.isOpen());
        QVERIFY(!other.nextNumber());
        QVERIFY(!other.lastError().isEmpty());
    }

    void aPathThatCannotBeMadeFails()
    {
        // A plain file where the journal expects a folder, so the folder it has to make cannot be
        // created.
        const QString plainFile = m_dir->filePath(QStringLiteral("duz-dosya"));
        QFile file(plainFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        const QString path = plainFile + QStringLiteral("/okumalar.db");
        ReadJournal journal(path, line);
        const QString failure = journal.open();
        QVERIFY(failure.contains(path));
        QVERIFY(!journal.isOpen());
        // Once open has failed, append and nextNumber fail, lastError is set and nothing waits.
        QVERIFY(!journal.append(cardRead(1)));
        QVERIFY(!journal.lastError().isEmpty());
        QVERIFY(!journal.nextNumber());
        QCOMPARE(journal.waitingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReadJournal)
#include "tst_readjournal.moc"
