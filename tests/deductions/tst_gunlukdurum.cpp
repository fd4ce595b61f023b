#include "deductions/gunlukdurum.h"

#include <QTest>

namespace {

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
        const GunlukDurum durum = gunlukDurum(satirlar, {}, 23 * h + 59, {});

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
        kurallar.kurallar << Kural{1, 8 * h, 12 * h, 15, 3};
        const QList<GunlukSatir> satirlar{satir(1, 7, QStringLiteral("WC"), 9 * h, -1),
                                          satir(1, 7, QStringLiteral("WC"), 9 * h + 50, -1)};
        const GunlukDurum durum = gunlukDurum(satirlar, {{1, kurallar}}, 10 * h, {20, 0});

        QCOMPARE(durum.iceride.size(), 2);
        QCOMPARE(durum.iceride.at(0).giris, 9 * h);
        QVERIFY(durum.iceride.at(0).asimda);
        QCOMPARE(durum.iceride.at(0).sure, 60);
        QCOMPARE(durum.iceride.at(1).giris, 9 * h + 50);
        QVERIFY(!durum.iceride.at(1).asimda);
        QCOMPARE(durum.asimdakiKisi, 1);
    }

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
        QCOMPARE(gunlukDurumCsv({}), QStringLiteral("Kart No,Adı Soyadı,Tuvalet,Giriş,Süre (dk),Durum\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestGunlukDurum)
#include "tst_gunlukdurum.moc"
