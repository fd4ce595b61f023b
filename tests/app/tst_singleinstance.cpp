#include <QLocalServer>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

struct Probe
{
    explicit Probe(const QString &name)
    {
        process.start(QStringLiteral(PROBE_PATH), {name});
        if (!process.waitForStarted())
            qFatal("Probe did not start");
    }
    ~Probe()
    {
        process.kill();
        process.waitForFinished();
    }
    bool says(const QString &word)
    {
        output += QString::fromUtf8(process.readAllStandardOutput());
        return output.split(u'\n').contains(word);
    }

    QProcess process;
    QString output;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    QString m_name;

private Q_SLOTS:
    void init() { m_name = QStringLiteral("nimbora-test-") + QUuid::createUuid().toString(QUuid::Id128); }
    void cleanup() { QLocalServer::removeServer(m_name); }

    void laterCopyShowsTheFirstAndEndsQuietly()
    {
        Probe first(m_name);
        QTRY_VERIFY_WITH_TIMEOUT(first.says("primary"), 10000);

        Probe second(m_name);
        QVERIFY(second.process.waitForFinished(10000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY(second.says("secondary"));
        QTRY_VERIFY_WITH_TIMEOUT(first.says("shown"), 10000);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    void socketLeftByACrashDoesNotBlock()
    {
        {
            Probe crashed(m_name);
            QTRY_VERIFY_WITH_TIMEOUT(crashed.says("primary"), 10000);
        }
        QLocalServer leftBehind;
        QVERIFY(!leftBehind.listen(m_name));
        QCOMPARE(leftBehind.serverError(), QAbstractSocket::AddressInUseError);

        Probe next(m_name);
        QTRY_VERIFY_WITH_TIMEOUT(next.says("primary"), 10000);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
