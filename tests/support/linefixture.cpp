/*
 * Builds the whole card road on a test database. It loads the standard rows plus any extra SQL,
 * writes the settings file, starts the data module, and opens the road's own door connection. Then
 * it wires the terminal service and pass service to the fake port and fixed clock. card() drives
 * one read through the road and returns the line's reply.
 */
#include "linefixture.h"

#include "data/sqlscript.h"

#include <QTest>

// This is the Monday that the standard rows plan for group 1.
const QDate LineFixture::day(2026, 12, 14);

QString lineFixtureRows()
{
    return QString::fromUtf8(R"(
insert into grup (id, aciklama) values (1, 'Üretim');
insert into gun (id, aciklama) values (1, 'Hafta İçi');
insert into plan (grup_id, tarih, gun_id) values (1, '2026-12-14', 1), (1, '2026-12-15', 1);
insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) values
  (1, 1, '08:00', '12:00', '00:15', 3), (1, 2, '13:00', '17:00', '00:15', 0);
insert into cihazlar (id, cihazadi, cihazno, cihazadres) values (1, 'Giriş', 1, 17), (2, 'Çıkış', 2, 42), (3, 'Boşta', 3, 51);
insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) values (7, 'WC', 1, 2);
insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) values
  (1, '0000123456', 'Ayşe', 'Kaya', 1), (2, '123457', 'Ali', 'Şahin', 1), (3, '0000000099', 'Can', 'Ak', 9);
)");
}

LineFixture::LineFixture(const QString &extraSql, const QString &settings)
{
    // The added ';' keeps the first statement of extraSql apart from the last standard row.
    for (const QString &statement : splitSqlScript(lineFixtureRows() + u';' + extraSql))
        db.exec(statement);
    ini = std::make_unique<IniFile>(db.writeIni(dir, settings));
    datalar = std::make_unique<Tdatalar>(*ini, messages);
    // A data module that failed to start would break every later step, so the test stops here and
    // shows the messages' errors.
    if (!datalar->isReady())
        qFatal("Data module did not start: %s", qPrintable(messages.errors.join(u'\n')));
    RoadSettings road = datalar->roadSettings();
    // The journal lives in the fixture's temporary directory, so each fixture starts with an empty
    // journal of its own.
    road.journalPath = dir.filePath(QStringLiteral("okumalar.sqlite"));
    door = std::make_unique<DoorConnection>(road.door, road.hat);
    // The road's connection is opened before any service uses it, and a failure stops the test
    // with its message.
    if (const QString failure = door->open(); !failure.isEmpty())
        qFatal("The road's connection did not open: %s", qPrintable(failure));
    terminals = std::make_unique<TerminalService>(port, road.comport, *door, errors, messages, [] {});
    watch = std::make_unique<ServerWatch>(road.door);
    pass = std::make_unique<PassService>(*terminals, *door, *watch, road, clock);
    // Stored reads and journaled reads both reach the data module, so a test sees either kind of
    // read there.
    QObject::connect(pass.get(), &PassService::readStored, datalar.get(), &Tdatalar::takeRead);
    QObject::connect(pass.get(), &PassService::readJournaled, datalar.get(), &Tdatalar::takeRead);
    // When the terminals change, the device table is reopened so the data module shows the current
    // terminals.
    QObject::connect(terminals.get(), &TerminalService::terminalsChanged, datalar.get(),
                     [this] { datalar->cihaztable()->open(); });
    // The announcement starts before the port opens.
    terminals->startAnnouncement();
    port.open();
}

QByteArray LineFixture::card(int terminal, quint32 number, QTime at, QDate on)
{
    // The pass is timed by the fixed clock, so the moment is set before the frame arrives.
    clock.moment = QDateTime(on, at);
    // Clearing earlier writes makes value(0) the reply to this card alone; with no write, value(0)
    // is an empty array.
    port.written.clear();
    port.feed(cardFrame(terminal, number));
    return port.written.value(0);
}
