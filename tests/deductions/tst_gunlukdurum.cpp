/*
 * Tests the pure day-status functions. gunlukDurum counts visits per door and hour, refused
 * entries and people still inside, and judges each open visit against its person's rules.
 * okumayiIsle folds one stored card read into the day's rows and returns a person id when that
 * person's rules must still be read. gunlukDurumCsv writes the inside list as CSV. Times are
 * minutes since midnight throughout.
 */
#include "deductions/gunlukdurum.h"

#include <QTest>

namespace {

// Builds a day row. The card number is the person id zero-padded to ten digits, so person 7 gets
// "0000000007". girisIzin defaults to 1, an allowed entry.
GunlukSatir satir(qlonglong kisi, int kapi, const QString &kapiAdi, int giris, int cikis, int girisIzin = 1)
{
    GunlukSatir s;
    s.personelId = kisi;
    s.kartNo = QStringLiteral("%1").arg(kisi, 10, 10, QLatin1Char('0'));
    s.adiSoyadi = QStringLiteral("Kişi %1").arg(kisi);
    s.kapi = kapi;
    s.kapiAdi = kapiAdi;
    s.giris = giris;
    s.cikis = cikis;
    s.girisIzin = girisIzin;
    return s;
}

// Minutes per hour, so 9 * h + 10 is 09:10, which is 550.
constexpr int h = 60;

} // namespace

class TestGunlukDurum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visitsCountInTheHourTheyBeganPerDoor()
    {
        const QString erkek = QStringLiteral("WC Erkek");
        const QString kadin = QStringLiteral("WC Kadın");
        const QList<GunlukSatir> satirlar{
            satir(1, 7, erkek, 9 * h + 10, 9 * h + 20),
            satir(2, 7, erkek, 9 * h + 55, 10 * h + 5), // crosses into ten o'clock
            satir(3, 8, kadin, 10 * h + 15, 10 * h + 20),
            satir(4, 8, kadin, 9 * h + 30, -1, 0), // refused
            satir(5, 8, kadin, -1, 10 * h + 40, -1), // exit of an unknown card
            satir(6, 9, QString(), 23 * h + 59, -1), // a door without a name, inside at midnight
        };
        // Called with no rules per person and the time set to 23:59. Person 6, who has no exit, is
        // therefore still inside.
        const GunlukDurum durum = gunlukDurum(satirlar, {}, 23 * h + 59, {});

        // The keys come out in name order. The unnamed door 9 is named "Kapı 9" and sorts ahead of
        // the WC doors. Person 2 counts at nine o'clock although they left at 10:05. The refused
        // entry and the exit without an entry add no hourly count. That leaves 4 visits: persons
        // 1, 2, 3 and 6.
        QCOMPARE(durum.saatlik.keys(), (QStringList{QStringLiteral("Kapı 9"), erkek, kadin}));
        std::array<int, 24> beklenen{};
        beklenen[9] = 2;
        QCOMPARE(durum.saatlik.value(erkek), beklenen);
        beklenen = {};
        beklenen[10] = 1;
        QCOMPARE(durum.saatlik.value(kadin), beklenen);
        QCOMPARE(durum.saatlik.value(QStringLiteral("Kapı 9"))[23], 1);
        QCOMPARE(durum.ziyaretSayisi, 4);
        QCOMPARE(durum.reddedilenGiris, 1);
        QCOMPARE(durum.iceride.size(), 1);
    }

    // Two open visits of one person: each is judged with itself ending now,
    // the other closed as the day computation closes a forgotten visit.
    void eachOpenVisitOfAPersonIsJudgedOnItsOwn()
    {
        PuantajGunu kurallar;
        // A rule of kind 1 covering 08:00 to 12:00 with 15 in its fourth field, which the asserts
        // below treat as the per-visit limit.
        kurallar.kurallar << Kural{1, 8 * h, 12 * h, 15, 3};
        const QList<GunlukSatir> satirlar{satir(1, 7, QStringLiteral("WC"), 9 * h, -1),
                                          satir(1, 7, QStringLiteral("WC"), 9 * h + 50, -1)};
        // The time is 10:00. The 09:00 visit has lasted 60 minutes, over its 15-minute limit. The
        // 09:50 visit has lasted 10 minutes and stays within. asimdakiKisi is 1 because both
        // visits belong to the same person.
        const GunlukDurum durum = gunlukDurum(satirlar, {{1, kurallar}}, 10 * h, {20, 0});

        QCOMPARE(durum.iceride.size(), 2);
        QCOMPARE(durum.iceride.at(0).giris, 9 * h);
        QVERIFY(durum.iceride.at(0).asimda);
        QCOMPARE(durum.iceride.at(0).sure, 60);
        QCOMPARE(durum.iceride.at(1).giris, 9 * h + 50);
        QVERIFY(!durum.iceride.at(1).asimda);
        QCOMPARE(durum.asimdakiKisi, 1);
    }

    // A stored read closes its visits by id and adds its pair as the day
    // would read it back; a person just gone in without rules of today is
    // named for them to be read.
    void aStoredReadClosesItsVisitsAndAddsItsRow()
    {
        // The day holds an open visit with id 5 at 23:50, and person 1 already has an entry in
        // kurallar, so no rules need to be read for them.
        GunlukVeri veri;
        veri.gun = QDate(2026, 12, 14);
        GunlukSatir acik = satir(1, 7, QStringLiteral("WC"), 23 * h + 50, -1);
        acik.id = 5;
        veri.satirlar << acik;
        veri.kurallar.insert(1, PuantajGunu());

        StoredRead cikis;
        cikis.rows.personId = 1;
        // The exit at 24 * h + 5 lies past midnight. The asserts show it stored on the row as 5,
        // and the return of 0 means no rules are wanted.
        cikis.rows.closedVisits << ReadRows::ClosedVisit{5, 0, 24 * h + 5, 1};
        QCOMPARE(okumayiIsle(veri, cikis, {}), 0);
        QCOMPARE(veri.satirlar.size(), 1);
        QCOMPARE(veri.satirlar.at(0).cikis, 5);

        StoredRead giris;
        giris.rows.personId = 2;
        giris.rows.movement.name = QStringLiteral("Abdurrahman Şerafettin Karaosmanoğlu");
        ReadRows::Pair pair;
        pair.personId = 2;
        // This card number is larger than a signed 32-bit int can hold, yet it must come back as
        // the full ten digits.
        pair.cardNumber = 3000000000U;
        pair.doorId = 8;
        pair.entry = QTime(10, 15, 40);
        pair.girisIzin = 1;
        pair.messageCode = 7;
        giris.rows.pair = pair;
        giris.pairId = 12;
        // The door name is passed in, since the pair carries only doorId. The return value 2 is
        // the person entering who has no rules for the day.
        QCOMPARE(okumayiIsle(veri, giris, QStringLiteral("WC Kadın")), 2);
        const GunlukSatir &yeni = veri.satirlar.at(1);
        QCOMPARE(yeni.id, 12);
        QCOMPARE(yeni.personelId, 2);
        QCOMPARE(yeni.kartNo, QStringLiteral("3000000000"));
        // The name is cut to its first 30 characters, and the entry's 40 seconds are dropped to
        // give 10:15.
        QCOMPARE(yeni.adiSoyadi, QStringLiteral("Abdurrahman Şerafettin Karaosm"));
        QCOMPARE(yeni.kapiAdi, QStringLiteral("WC Kadın"));
        QCOMPARE(yeni.giris, 10 * h + 15);
        QCOMPARE(yeni.cikis, -1);

        // Refused: nobody is inside, no rules are needed.
        giris.rows.pair->girisIzin = 0;
        giris.rows.pair->personId = 3;
        QCOMPARE(okumayiIsle(veri, giris, {}), 0);
    }

    // The CSV escaping rules are tested here. A field holding a comma or a quote is wrapped in
    // quotes, with inner quotes doubled. A field starting with = or + gets a leading apostrophe so
    // a spreadsheet will not run it. Times print as hh:mm, the flag prints as "Sınırı aştı" or
    // "Sınır içinde", and each line ends in CRLF.
    void csvHoldsTheCaptionsAndTheListInItsOrder()
    {
        const QList<IceridekiZiyaret> iceride{
            {QStringLiteral("0000123457"), QStringLiteral("Ali \"Can\" Şahin"), QStringLiteral("WC, Kat 2"),
             11 * h + 50, 100, true},
            {QStringLiteral("0000000444"), QStringLiteral("Zeynep Ay"), QStringLiteral("WC"), 13 * h + 24, 6, false},
            {QStringLiteral("0000000445"), QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("+Kat 3"),
             9 * h + 5, 3, false},
        };
        QCOMPARE(gunlukDurumCsv(iceride),
                 QStringLiteral("Kart No,Adı Soyadı,Tuvalet,Giriş,Süre (dk),Durum\r\n"
                                "0000123457,\"Ali \"\"Can\"\" Şahin\",\"WC, Kat 2\",11:50,100,Sınırı aştı\r\n"
                                "0000000444,Zeynep Ay,WC,13:24,6,Sınır içinde\r\n"
                                "0000000445,\"'=HYPERLINK(\"\"http://x\"\")\",'+Kat 3,09:05,3,Sınır içinde\r\n"));
        // An empty list still writes the caption line.
        QCOMPARE(gunlukDurumCsv({}), QStringLiteral("Kart No,Adı Soyadı,Tuvalet,Giriş,Süre (dk),Durum\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestGunlukDurum)
#include "tst_gunlukdurum.moc"
