#include "adminrun.h"
#include "pdks/personelesitle.h"

#include "pdks/esitlemepenceresi.h"
#include "pdks/pdksconnection.h"

#include "terminal/hesapform.h"

#include "linefixture.h"
#include "pdkssection.h"

#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace {

const QTime nine(9, 0);

// A line fixture whose settings file points at a second database playing
// PDKS, with the given persons in it. A local person "ab12" stands beside
// the fixture's own.
struct Sync
{
    explicit Sync(const QString &pdksRows, int port = 0)
        : f(QStringLiteral("insert into personel_kartlari (kartno, adi, soyadi) values ('ab12', 'Eski', 'Kart')"),
            pdksSection(withPort(pdksDb.settings(), port)))
    {
        if (!pdksRows.isEmpty())
            pdksDb.exec(QStringLiteral("insert into personel_kartlari (kartno, adi, soyadi) values ") + pdksRows);
    }

    static ConnectionSettings withPort(ConnectionSettings settings, int port)
    {
        if (port > 0)
            settings.port = port;
        return settings;
    }

    bool run() { return PersonelEsitle(f.datalar->baglanti(), pdks, *f.ini, f.messages).run(); }
    bool runInWindow()
    {
        return personelesitle(f.datalar->baglanti(), *f.datalar->personeltable(), pdks, *f.ini, f.messages, hesapform);
    }

    QStringList persons() const
    {
        return f
            .scalar("select group_concat(concat_ws('|', kartno, adi, soyadi, coalesce(hesap_kod, '-')) "
                    "order by id separator ',') from personel_kartlari")
            .toString()
            .split(u',');
    }

    TestDatabase pdksDb{{QStringLiteral("pdks-schema")}};
    LineFixture f;
    PdksConnection pdks;
    Thesapform hesapform;
};

const QStringList before{"0000123456|Ayşe|Kaya|1", "123457|Ali|Şahin|1", "0000000099|Can|Ak|9", "ab12|Eski|Kart|-"};

} // namespace

class TestPersonelesitle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A known card keeps its local name; a new card met twice is added once;
    // a card differing only in letter case is a new one; a second run adds
    // nothing. The progress window advances once per PDKS row.
    void addsEveryUnknownCardOnce()
    {
        Sync s(QStringLiteral("('0000123456', 'Başka', 'Ad'), ('0000000555', 'Yeni', 'Kişi'), "
                              "('0000000555', 'İkinci', 'Satır'), ('AB12', 'Büyük', 'Harf')"));
        QSignalSpy steps(s.hesapform.ProgressBar1(), &QProgressBar::valueChanged);
        QVERIFY(s.runInWindow());
        QCOMPARE(s.hesapform.windowTitle(), QStringLiteral("Personeller PDKS ile eşitleniyor..."));
        QCOMPARE(s.hesapform.ProgressBar1()->maximum(), 4);
        QCOMPARE(steps.count(), 5);
        QCOMPARE(steps.last().first().toInt(), 4);
        QVERIFY(!s.hesapform.isVisible());
        QVERIFY2(s.f.messages.errors.isEmpty(), qPrintable(s.f.messages.errors.join(u'\n')));
        const QStringList once = QStringList(before) << "0000000555|Yeni|Kişi|-"
                                                     << "AB12|Büyük|Harf|-";
        QCOMPARE(s.persons(), once);
        QCOMPARE(s.f.datalar->personeltable()->rowCount(), once.size());
        QVERIFY(!s.pdks.isOpen());

        QVERIFY(s.run());
        QCOMPARE(s.persons(), once);
        QVERIFY(s.f.messages.informs.isEmpty());
    }

    void unreachableServerShowsTheMessageAndChangesNothing()
    {
        Sync s(QStringLiteral("('0000000555', 'Yeni', 'Kişi')"), 1);
        const QStringList persons = s.persons();
        QVERIFY(!s.run());
        QCOMPARE(s.f.messages.informs, QStringList{QStringLiteral("UYARI|") + PersonelEsitle::connectionMessage()});
        QCOMPARE(s.persons(), persons);
    }

    // The decision reads the tables, so an added person is known at once:
    // no longer an unknown card (6) but a person without a group (5).
    void addedPersonIsDecidedAtTheNextRead()
    {
        Sync s(QStringLiteral("('0000000555', 'Yeni', 'Kişi')"));
        const QString lastMessage = QStringLiteral("select durummesaj from hareketler order by id desc limit 1");
        s.f.card(1, 555, nine);
        QCOMPARE(s.f.scalar(lastMessage).toInt(), 6);
        QVERIFY(s.run());
        s.f.card(1, 555, nine.addSecs(60));
        QCOMPARE(s.f.scalar(lastMessage).toInt(), 5);
    }

    // The scheduled job: the same run, its failure on standard error with a
    // non-zero exit.
    void adminSync()
    {
        for (const int port : {0, 1}) {
            Sync s(QStringLiteral("('0000000555', 'Yeni', 'Kişi')"), port);
            const AdminRun run = admin({QStringLiteral("--ini"), s.f.ini->path(), QStringLiteral("sync")});
            const QString stderrText = run.err;
            if (port == 0) {
                QVERIFY2(run.exitCode == 0, qPrintable(stderrText));
                QCOMPARE(s.f.scalar("select count(*) from personel_kartlari where kartno = '0000000555'").toInt(), 1);
            } else {
                QCOMPARE(run.exitCode, 1);
                QVERIFY(stderrText.contains(PersonelEsitle::connectionMessage()));
                QCOMPARE(s.f.scalar("select count(*) from personel_kartlari where kartno = '0000000555'").toInt(), 0);
            }
        }
    }
};

QTEST_MAIN(TestPersonelesitle)
#include "tst_personelesitle.moc"
