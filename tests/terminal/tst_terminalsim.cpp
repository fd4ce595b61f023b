/*
 * Runs the built terminal simulator as a child process that serves a pseudo-terminal through a
 * symbolic link in a fresh temporary directory. Each test waits for the simulator to print "ready"
 * and the link path, then exchanges frames with it through a SerialPortLine. It sends simulator
 * commands on the process's standard input and reads its reports from standard output. The checks
 * cover addressing and card reads, how the link is cleaned up on quit or terminate, and refusing
 * to replace a regular file.
 */
#include "terminal/frames.h"
#include "terminal/serialportline.h"
#include "testframes.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The built simulator; its log goes to the test's output unless asked for.
class SimulatorProcess : public QProcess
{
public:
    // By default the simulator's standard error is forwarded to the test output;
    // leavesAFileInPlace passes SeparateChannels so it can read that error text itself.
    void run(const QStringList &arguments, ProcessChannelMode mode = ForwardedErrorChannel)
    {
        setProcessChannelMode(mode);
        start(QStringLiteral(SIMULATOR_PATH), arguments);
    }

    // The next line of standard output, waiting for it up to ten seconds.
    QByteArray nextLine()
    {
        // Polls in 100 ms steps until a whole line is ready, the deadline passes or the process
        // exits. It then returns whatever readLine gives, which may be empty.
        QDeadlineTimer deadline(10000);
        while (!canReadLine() && !deadline.hasExpired() && state() != NotRunning)
            waitForReadyRead(100);
        return readLine().trimmed();
    }
};

} // namespace

class TestTerminalSimulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, so each test gets a new directory and the previous one is deleted
    // along with any link left in it.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_link = m_dir->filePath(QStringLiteral("ttyNimbora"));
    }

    void addressingAndCardRead()
    {
        SimulatorProcess simulator;
        simulator.run({"--pty", m_link, "--addresses", "0x11,0x2A"});
        QCOMPARE(simulator.nextLine(), "ready " + m_link.toLocal8Bit());

        SerialPortLine line;
        line.setPortName(m_link);
        QVERIFY2(line.open(), qPrintable(line.errorString()));
        QList<QByteArray> chunks;
        connect(&line, &SerialLine::received, this, [&](int count) { chunks << line.read(count); });

        // The expected replies are three chunks: one report per configured address, with that
        // address as the first byte, followed by eight zero bytes.
        QVERIFY(line.write(hextotext(Frame::addressingStart())));
        QVERIFY(line.write(hextotext(Frame::addressRequest())));
        QTRY_COMPARE_WITH_TIMEOUT(chunks.size(), 3, 10000);
        QCOMPARE(chunks,
                 (QList<QByteArray>{bytes({0x11, 0x07, 0x02, 0x01, 0x01, 0x00, 0xAB, 0xAB}),
                                    bytes({0x2A, 0x07, 0x02, 0x01, 0x01, 0x00, 0xAB, 0xAB}), QByteArray(8, '\0')}));

        // The system pulses DTR by closing and reopening its port; the line
        // must carry on afterwards.
        line.close();
        QVERIFY(line.open());
        chunks.clear();
        // Card 123456 is 0x01E240, so it appears big-endian in the bytes after the device byte
        // 0x05.
        simulator.write("card 5 123456\n");
        QTRY_COMPARE_WITH_TIMEOUT(chunks.size(), 1, 10000);
        QCOMPARE(chunks.first(), bytes({0x05, 0x00, 0x00, 0x01, 0xE2, 0x40, 0xAB, 0xAB}));
        QVERIFY(line.write(Frame::reply(5, 1)));
        QCOMPARE(simulator.nextLine(), "reply 05 01 02 01 01 FF FF 09 allowed");

        // The test expects the simulator to log "no reply" before any reply is written; a reply
        // sent afterwards is logged as unexpected, and for code 2 as "entry refused".
        simulator.write("card 7 1\n");
        QCOMPARE(simulator.nextLine(), "no reply");
        QVERIFY(line.write(Frame::reply(7, 2)));
        QCOMPARE(simulator.nextLine(), "unexpected reply 07 02 02 01 01 FF FF 09 entry refused");

        line.close();
        simulator.write("quit\n");
        QVERIFY(simulator.waitForFinished(10000));
        QCOMPARE(simulator.exitCode(), 0);
        // The link must be gone once the simulator quits.
        QVERIFY(!QFileInfo(m_link).isSymLink());
    }

    void replacesAStaleLinkAndRemovesItWhenStopped()
    {
        // The stale link points to a missing file; the simulator must replace it with a link into
        // /dev/.
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone")), m_link));
        SimulatorProcess simulator;
        simulator.run({"--pty", m_link, "--addresses", "0x11"});
        QCOMPARE(simulator.nextLine(), "ready " + m_link.toLocal8Bit());
        QVERIFY(QFileInfo(m_link).symLinkTarget().startsWith("/dev/"));

        simulator.terminate();
        QVERIFY(simulator.waitForFinished(10000));
        QCOMPARE(simulator.exitStatus(), QProcess::NormalExit);
        QVERIFY(!QFileInfo(m_link).isSymLink());
    }

    // A regular file at the link path makes the simulator exit with code 1 and leave the file as
    // it was.
    void leavesAFileInPlace()
    {
        QFile file(m_link);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SimulatorProcess simulator;
        simulator.run({"--pty", m_link, "--addresses", "0x11"}, QProcess::SeparateChannels);
        QVERIFY(simulator.waitForFinished(10000));
        QCOMPARE(simulator.exitCode(), 1);
        QVERIFY(simulator.readAllStandardError().contains("not a symbolic link"));
        QVERIFY(QFileInfo(m_link).isFile());
    }

private:
    // Created anew in init so each test's link path sits in its own empty directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_link;
};

QTEST_GUILESS_MAIN(TestTerminalSimulator)
#include "tst_terminalsim.moc"
