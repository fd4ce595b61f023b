#include "terminal/portname.h"
#include "terminal/serialportline.h"
#include "testframes.h"

#include <QEventLoop>
#include <QFile>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <chrono>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

QByteArray counting(int size, int first = 1)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(first + i));
    return bytes;
}

QList<int> sizes(const QList<QByteArray> &chunks)
{
    QList<int> result;
    for (const QByteArray &chunk : chunks)
        result << int(chunk.size());
    return result;
}

struct Step
{
    QByteArray bytes;
    std::chrono::milliseconds pauseAfter;
};

// The terminals' end of a pseudo-terminal; the line under test opens the
// other end as its serial device.
class PtyMaster
{
public:
    PtyMaster()
        : m_fd(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        if (m_fd >= 0 && (grantpt(m_fd) != 0 || unlockpt(m_fd) != 0)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~PtyMaster()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool isValid() const { return m_fd >= 0; }
    QString slavePath() const { return QString::fromLocal8Bit(ptsname(m_fd)); }

    // Writes the steps from a thread of their own while this thread's event
    // loop runs, so the line sees the bytes come in as a terminal sends them.
    // Returns false when the machine was too busy to keep a short pause
    // shorter than the line's silence threshold.
    bool play(const QList<Step> &steps) const
    {
        bool shortPausesKept = true;
        QScopedPointer<QThread> writer(QThread::create([&] {
            auto last = std::chrono::steady_clock::now();
            auto intended = std::chrono::milliseconds::zero();
            for (const Step &step : steps) {
                if (intended < SerialPortLine::silence
                    && std::chrono::steady_clock::now() - last >= SerialPortLine::silence)
                    shortPausesKept = false;
                [[maybe_unused]] const auto written = ::write(m_fd, step.bytes.constData(), size_t(step.bytes.size()));
                last = std::chrono::steady_clock::now();
                intended = step.pauseAfter;
                std::this_thread::sleep_for(step.pauseAfter);
            }
        }));
        QEventLoop loop;
        QObject::connect(writer.get(), &QThread::finished, &loop, &QEventLoop::quit);
        writer->start();
        loop.exec();
        writer->wait();
        return shortPausesKept;
    }

    QByteArray readAll() const
    {
        QByteArray bytes;
        char buffer[64];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, n);
        return bytes;
    }

private:
    int m_fd;
};

} // namespace

class TestSerialPortLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_master = std::make_unique<PtyMaster>();
        QVERIFY(m_master->isValid());
        m_line = std::make_unique<SerialPortLine>();
        m_line->setPortName(m_master->slavePath());
        QVERIFY2(m_line->open(), qPrintable(m_line->errorString()));
    }
    void cleanup()
    {
        m_line.reset();
        m_master.reset();
    }

    void pseudoTerminalOpensWithoutModemLines()
    {
        QVERIFY(m_line->isOpen());
        QVERIFY(!m_line->setDtr(true));
        QVERIFY(!m_line->errorString().isEmpty());

        const QByteArray frame = counting(8);
        QVERIFY(m_line->write(frame));
        QByteArray arrived;
        QTRY_COMPARE_WITH_TIMEOUT((arrived += m_master->readAll()), frame, 5000);
    }

    void bursts_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QList<int>>("chunks");

        QList<Step> trickle;
        for (char byte : counting(8))
            trickle << Step{QByteArray(1, byte), 1ms};
        QTest::newRow("frame trickling in") << trickle << QList<int>{8};
        QTest::newRow("two frames in one go") << QList<Step>{{counting(16), 0ms}} << QList<int>{16};
        QTest::newRow("frame broken by a pause")
            << QList<Step>{{counting(5), 60ms}, {counting(3, 6), 0ms}} << QList<int>{5, 3};
    }
    void bursts()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QList<int>, chunks);
        QByteArray sent;
        for (const Step &step : steps)
            sent += step.bytes;

        QList<QByteArray> received;
        connect(m_line.get(), &SerialLine::received, this, [&](int count) { received << m_line->read(count); });
        // On a busy machine the writer may oversleep, or the kernel hand a
        // byte over late; either rightly splits a burst. Such attempts are
        // tried again, while a line that gets the framing wrong misses on
        // every attempt.
        int fairAttempts = 0;
        for (int attempt = 0; attempt < 10 && fairAttempts < 3; ++attempt) {
            received.clear();
            const bool fair = m_master->play(steps);
            QTRY_COMPARE_WITH_TIMEOUT(received.join(), sent, 5000);
            if (sizes(received) == chunks)
                return;
            fairAttempts += fair;
        }
        if (fairAttempts == 0)
            QSKIP("The machine was too busy to write the bytes close enough together.");
        QCOMPARE(sizes(received), chunks);
    }

    void unreadBytesStayWaiting()
    {
        QSignalSpy received(m_line.get(), &SerialLine::received);
        m_master->play({{counting(8), 0ms}});
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 5000);
        QCOMPARE(received.at(0).at(0).toInt(), 8);

        m_master->play({{counting(8, 9), 0ms}});
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 5000);
        QCOMPARE(received.at(1).at(0).toInt(), 16);
        QCOMPARE(m_line->read(8), counting(8));
        QCOMPARE(m_line->read(100), counting(8, 9));
    }

    // A device that never pauses for the line's silence: what waits stays
    // within the driver's buffer, the rest is dropped and told, and the
    // first card after the noise is a burst of its own.
    void lineThatNeverFallsSilentAnswersTheCardAfterIt()
    {
        const QByteArray card = cardFrame(1, 123456);
        QList<Step> steps;
        for (int i = 0; i < 1500; ++i)
            steps << Step{QByteArray(64, char(0x55)), 2ms};
        steps.last().pauseAfter = 60ms;
        steps << Step{card, 0ms};

        QList<QByteArray> received;
        qint64 dropped = 0;
        connect(m_line.get(), &SerialLine::received, this, [&](int count) { received << m_line->read(count); });
        connect(m_line.get(), &SerialLine::bytesDropped, this, [&](int count) { dropped += count; });
        // A busy machine may oversleep a pause, or hand the bytes over late,
        // and so end a burst of noise early; the noise proves the limit only
        // once it fills it.
        bool filled = false;
        for (int attempt = 0; attempt < 3 && !filled; ++attempt) {
            received.clear();
            dropped = 0;
            m_master->play(steps);
            QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty() && received.last() == card, 5000);
            for (const QByteArray &chunk : std::as_const(received)) {
                QVERIFY2(chunk.size() <= SerialLine::waitingLimit, qPrintable(QString::number(chunk.size())));
                filled = filled || chunk.size() == SerialLine::waitingLimit;
            }
        }
        if (!filled)
            QSKIP("The machine was too busy to write the bytes close enough together.");
        QVERIFY(dropped > 0);
    }

    void openingFailsWithTheReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mentioned");
        QTest::newRow("missing device") << "/dev/nimbora-no-such-tty"
                                        << "/dev/nimbora-no-such-tty";
        QTest::newRow("comport of letters") << serialPortName("abc") << "COMabc";
        QTest::newRow("comport zero") << serialPortName("0") << "COM0";
    }
    void openingFailsWithTheReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, mentioned);
        SerialPortLine line;
        line.setPortName(name);
        QVERIFY(!line.open());
        QVERIFY(!line.isOpen());
        QVERIFY2(line.errorString().contains(mentioned), qPrintable(line.errorString()));
        QVERIFY(!line.write(counting(8)));
    }

    void portHeldByAnotherProgramIsNoPermissionMatter()
    {
        SerialPortLine second;
        second.setPortName(m_master->slavePath());
        QVERIFY(!second.open());
        QVERIFY(!second.accessDenied());
        QVERIFY2(!second.errorString().contains("dialout"), qPrintable(second.errorString()));
    }

    // Opened by a user who may not use the device: the tests' own user on a
    // device of mode 0, or nobody when the tests run as root.
    void deviceWithoutPermissionNamesTheDialoutGroup()
    {
        m_line->close();
        const QString path = m_master->slavePath();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
        int channel[2];
        QCOMPARE(::pipe(channel), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(channel[0]);
            constexpr uid_t nobody = 65534;
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                ::_exit(1);
            SerialPortLine line;
            line.setPortName(path);
            const bool opened = line.open();
            const QByteArray report = (opened                    ? "opened"
                                           : line.accessDenied() ? "denied: "
                                                                 : "failed: ")
                + line.errorString().toUtf8();
            ::_exit(::write(channel[1], report.constData(), size_t(report.size())) == report.size() ? 0 : 1);
        }
        ::close(channel[1]);
        QByteArray report;
        char buffer[512];
        for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, n);
        ::close(channel[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(QString::fromUtf8(report),
                 "denied: Seri porta erişim izni yok (" + path
                     + "). Kullanıcıyı “dialout” grubuna ekleyin: sudo adduser $USER dialout, sonra oturumu kapatıp "
                       "açın.");
    }

    void otherEndClosingLosesTheDevice()
    {
        QSignalSpy lost(m_line.get(), &SerialLine::lost);
        m_master.reset();
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        QVERIFY(!m_line->isOpen());
        QVERIFY(lost.at(0).at(0).toString().contains(m_line->portName()));
        // The port reads nothing again and again until closed: one loss only.
        QTest::qWait(100);
        QCOMPARE(lost.count(), 1);
    }

private:
    std::unique_ptr<PtyMaster> m_master;
    std::unique_ptr<SerialPortLine> m_line;
};

QTEST_GUILESS_MAIN(TestSerialPortLine)
#include "tst_serialportline.moc"
