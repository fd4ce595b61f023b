/*
 * Checks single-instance behaviour by starting separate probe processes that each claim a server
 * name and print what happened to them. A probe prints primary when it became the running copy,
 * secondary when it handed over and ended, shown when a later copy asked it to come to the front,
 * and ready when it waits at a gate. Each test gets a fresh runtime folder and a fresh name in
 * init, so the lock files and sockets of one test never meet another's. Cases cover separate
 * lines, aged lock files, copies racing to start, a socket and lock left by a killed copy, and a
 * fallback to a private cache folder when the runtime folder cannot be used.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <vector>

namespace {

struct Probe
{
    explicit Probe(const QString &name, const QStringList &options = {})
    {
        // The server name comes first on the probe's command line, followed by options such as
        // --gated.
        process.start(QStringLiteral(PROBE_PATH), QStringList{name} + options);
        if (!process.waitForStarted())
            qFatal("Probe did not start");
    }
    ~Probe()
    {
        // Killing leaves a probe no chance to tidy up, which the crash test relies on.
        process.kill();
        process.waitForFinished();
    }
    qsizetype times(const QString &word)
    {
        // Each read consumes standard output, so the text is collected in output and every count
        // runs over all lines so far; a word counts only when it fills a whole line.
        output += QString::fromUtf8(process.readAllStandardOutput());
        return output.split(u'\n').count(word);
    }
    bool says(const QString &word) { return times(word) > 0; }

    QProcess process;
    QString output;
};

bool endedQuietly(Probe &probe)
{
    // waitForFinished() fails for a process that has already ended.
    const bool ended = probe.process.state() == QProcess::NotRunning || probe.process.waitForFinished(10000);
    // A quiet end means a normal exit with code 0 after printing secondary.
    return ended && probe.process.exitStatus() == QProcess::NormalExit && probe.process.exitCode() == 0
        && probe.says(QStringLiteral("secondary"));
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    // Every test gets a runtime folder of its own, so that it sees the lock
    // files of its own probes only.
    std::unique_ptr<QTemporaryDir> m_runtime;
    QString m_name;

    QStringList lockFolderEntries() const
    {
        return QDir(m_runtime->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QString socketPath() const { return QDir(m_runtime->path()).filePath(m_name); }

private Q_SLOTS:
    void init()
    {
        // A fresh UUID per test keeps probes from finding servers left by another test.
        m_name = QStringLiteral("nimbora-test-") + QUuid::createUuid().toString(QUuid::Id128);
        m_runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(m_runtime->isValid());
        // The runtime variable points at the test's own folder, so lock files land where
        // lockFolderEntries can see them.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    }
    void cleanup()
    {
        m_runtime.reset();
        // Only the folder test sets the cache variable, so it is unset here before it can leak
        // into later tests; XDG_RUNTIME_DIR is set again by the next init.
        qunsetenv("XDG_CACHE_HOME");
    }

    // Each terminal line runs a copy of its own; a second copy for a line
    // brings that line's copy to the front.
    void eachLineRunsItsOwnCopy()
    {
        const QString lineOne = SingleInstance::serverNameFor(m_name, 1);
        const QString lineTwo = SingleInstance::serverNameFor(m_name, 2);
        // serverNameFor must give each line a name of its own.
        QVERIFY(lineOne != lineTwo);
        {
            Probe first(lineOne);
            QTRY_VERIFY_WITH_TIMEOUT(first.says("primary"), 10000);
            Probe second(lineTwo);
            QTRY_VERIFY_WITH_TIMEOUT(second.says("primary"), 10000);
            Probe again(lineTwo);
            // A second copy for line two hands over to that line's copy, and line one's copy is
            // never asked to show.
            QVERIFY(endedQuietly(again));
            QTRY_VERIFY_WITH_TIMEOUT(second.says("shown"), 10000);
            QVERIFY(!first.says("shown"));
        }
    }

    void laterCopyShowsTheFirstAndEndsQuietly_data()
    {
        QTest::addColumn<bool>("ageLock");
        QTest::newRow("fresh lock") << false;
        // A live holder stays the running copy however long it has run.
        QTest::newRow("lock a day old") << true;
    }
    void laterCopyShowsTheFirstAndEndsQuietly()
    {
        QFETCH(bool, ageLock);
        Probe first(m_name);
        QTRY_VERIFY_WITH_TIMEOUT(first.says("primary"), 10000);
        // Backdating every .lock file by a day must not let a later copy treat a live holder as
        // stale.
        if (ageLock) {
            const QStringList entries = lockFolderEntries();
            QVERIFY(!entries.isEmpty());
            for (const QString &entry : entries.filter(QStringLiteral(".lock"))) {
                QFile lock(QDir(m_runtime->path()).filePath(entry));
                QVERIFY(lock.open(QIODevice::ReadOnly));
                QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
            }
        }

        Probe second(m_name);
        QVERIFY(endedQuietly(second));
        QTRY_VERIFY_WITH_TIMEOUT(first.says("shown"), 10000);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    void copiesStartedTogetherLeaveOneRunning_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("two") << 2;
        QTest::newRow("five") << 5;
    }
    void copiesStartedTogetherLeaveOneRunning()
    {
        QFETCH(int, copies);
        std::vector<std::unique_ptr<Probe>> probes;
        // With --gated, each probe prints ready and waits for go on its input, so all copies are
        // released together and race for the lock.
        for (int i = 0; i < copies; ++i)
            probes.push_back(std::make_unique<Probe>(m_name, QStringList{QStringLiteral("--gated")}));
        for (const auto &probe : probes)
            QTRY_VERIFY_WITH_TIMEOUT(probe->says("ready"), 10000);
        for (const auto &probe : probes)
            probe->process.write("go\n");
        for (const auto &probe : probes)
            QTRY_VERIFY_WITH_TIMEOUT(probe->says("primary") || probe->says("secondary"), 10000);

        Probe *running = nullptr;
        // Exactly one copy may say primary, and every other must have ended quietly; the running
        // copy is asked to show once per other copy, so five copies give four shown lines.
        for (const auto &probe : probes) {
            if (!probe->says("primary"))
                QVERIFY(endedQuietly(*probe));
            else if (running)
                QFAIL("Two copies run");
            else
                running = probe.get();
        }
        QVERIFY(running);
        QTRY_COMPARE_WITH_TIMEOUT(running->times("shown"), copies - 1, 10000);
        QCOMPARE(running->process.state(), QProcess::Running);
    }

    void socketLeftByACrashDoesNotBlock()
    {
        {
            // Leaving this block kills the probe, so its socket file stays behind.
            Probe crashed(m_name);
            QTRY_VERIFY_WITH_TIMEOUT(crashed.says("primary"), 10000);
        }
        QLocalServer leftBehind;
        // Listening on the same path fails with AddressInUseError, which shows that the socket
        // file is still there.
        QVERIFY(!leftBehind.listen(socketPath()));
        QCOMPARE(leftBehind.serverError(), QAbstractSocket::AddressInUseError);
        // ... and its lock file.
        QVERIFY(!lockFolderEntries().isEmpty());

        // Despite the socket and lock left behind, the next copy must become primary.
        Probe next(m_name);
        QTRY_VERIFY_WITH_TIMEOUT(next.says("primary"), 10000);
    }

    // Where others may write, another user could take the socket's name
    // and pass for the running copy, or keep the program from starting.
    void socketStaysOutOfFoldersOthersMayWrite_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("unset") << QString();
        QTest::newRow("open to others") << "open";
        QTest::newRow("relative") << "relative";
    }
    void socketStaysOutOfFoldersOthersMayWrite()
    {
        QFETCH(QString, runtime);
        QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        // The runtime folder is made unusable in one of three ways: unset, writable by others, or
        // given as a relative path.
        if (runtime.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else if (runtime == "open") {
            QVERIFY(QFile::setPermissions(m_runtime->path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::WriteOther | QFile::ExeOther));
        } else {
            qputenv("XDG_RUNTIME_DIR", "runtime");
        }
        const QString own = QDir(cache.path()).filePath("nimbora");
        // The fallback is the program's folder under XDG_CACHE_HOME, and it must grant no rights
        // to group or others.
        QCOMPARE(SingleInstance::privateFolder(), own);
        QCOMPARE(QFileInfo(own).permissions()
                     & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                        | QFile::ExeOther),
                 QFileDevice::Permissions());

        Probe first(m_name);
        QTRY_VERIFY_WITH_TIMEOUT(first.says("primary"), 10000);
        // The socket is made in the fallback folder, and nothing lands in the rejected runtime
        // folder.
        QVERIFY(QFileInfo::exists(QDir(own).filePath(m_name)));
        QVERIFY(lockFolderEntries().isEmpty());
        Probe second(m_name);
        QVERIFY(endedQuietly(second));
        QTRY_VERIFY_WITH_TIMEOUT(first.says("shown"), 10000);
    }

    // The folder made in init is a QTemporaryDir owned by the test user, so it is used as it
    // stands.
    void aPrivateRuntimeFolderIsUsed() { QCOMPARE(SingleInstance::privateFolder(), m_runtime->path()); }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
