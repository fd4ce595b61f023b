/*
 * Checks how the movement list model presents the movement log: one inserted row per card read,
 * with terminal, door and message shown as names; live renames of a terminal; a cap on the rows
 * kept, with a note row under them; offline reads; and that rows cannot be added through the view.
 * Most tests build a LineFixture and wrap its log, terminal and door tables in a
 * MovementListModel. They drive it either through f.card or by handing StoredRead values straight
 * to appendStored. A QAbstractItemModelTester watches the model throughout, so any broken model
 * invariant fails the test. Cells are read back as display text, with the column found by field
 * name in the log.
 */
#include "app/movementlistmodel.h"
#include "data/movementlogview.h"
#include "data/tabledefs.h"
#include "linefixture.h"
#include "terminal/passcodes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlError>
#include <QTest>

namespace {

QString shown(const MovementListModel &model, int row, const QString &field)
{
    // The model's source is taken to be the log table itself, which is what lets fieldIndex turn
    // the field name into the column asked for.
    const auto *log = static_cast<const DataTable *>(model.sourceModel());
    return model.index(row, log->fieldIndex(field)).data().toString();
}

// A movement as its writer hands it over once stored: read number n of
// card 100000 + n at terminal 1 or 2 of door 7.
StoredRead storedRead(int n)
{
    // n decides everything: odd n gives terminal 2 and the first of the two names, even n gives
    // terminal 1 and the second, and the time is 09:00 plus n minutes; read 7 is card 100007 at
    // terminal 2 at 09:07 with movement id 7.
    StoredRead read;
    read.rows.movement = {quint8(1 + n % 2),
                          0,
                          quint32(100000 + n),
                          n % 2 ? QStringLiteral("Ayşe Kaya") : QStringLiteral("Ali Şahin"),
                          QDate(2026, 12, 14),
                          QTime(9, 0).addSecs(60 * n),
                          7,
                          Granted};
    read.movementId = n;
    return read;
}

} // namespace

class TestMovementListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachCardReadAddsOneNamedRow_data()
    {
        QTest::addColumn<int>("terminal");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("terminalName");
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        // Terminal 1 is shown as the entry and terminal 2 as the exit, both at door WC; status and
        // message texts must match exactly.
        QTest::newRow("allowed entry") << 1 << 123456 << "Ayşe Kaya"
                                       << "Giriş"
                                       << "WC"
                                       << "Giriş - İzin Verildi"
                                       << "Geçiş İzni Verildi";
        // Card 555 has no person, so the name column shows the unknown-card text while the door is
        // still found.
        QTest::newRow("unknown card at the exit") << 2 << 555 << "Tanımsız Kart"
                                                  << "Çıkış"
                                                  << "WC"
                                                  << "Çıkış- İzin Verilmedi"
                                                  << "Tanımsız Personel";
        // Terminal 3 belongs to no door: the door cell is empty, and the status and message carry
        // the undefined-door and undefined-terminal texts.
        QTest::newRow("terminal of no door") << 3 << 123456 << "Ayşe Kaya"
                                             << "Boşta"
                                             << ""
                                             << "Tanımsız Kapı"
                                             << "Tanımsız Cihaz";
    }

    void eachCardReadAddsOneNamedRow()
    {
        QFETCH(int, terminal);
        QFETCH(int, card);
        QFETCH(QString, person);
        QFETCH(QString, terminalName);
        QFETCH(QString, door);
        QFETCH(QString, status);
        QFETCH(QString, message);
        LineFixture f;
        MovementListModel model(*f.datalar->harekettable(), *f.datalar->cihaztable(), *f.datalar->kapitable());
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A read must arrive as exactly one rowsInserted and never as a model reset.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        f.card(terminal, card, QTime(9, 5, 42));

        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(shown(model, 0, "isim"), person);
        // Dates show day first with dots, and times only to the minute, so 09:05:42 shows as
        // 09:05.
        QCOMPARE(shown(model, 0, "tarih"), QStringLiteral("14.12.2026"));
        QCOMPARE(shown(model, 0, "saat"), QStringLiteral("09:05"));
        QCOMPARE(shown(model, 0, "cihaz"), terminalName);
        QCOMPARE(shown(model, 0, "kapi"), door);
        QCOMPARE(shown(model, 0, "gecisdurum"), status);
        QCOMPARE(shown(model, 0, "durummesaj"), message);
        // Cells are read-only; the log changes only through reads.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }

    void renamedTerminalShowsItsNewName()
    {
        LineFixture f;
        MovementListModel model(*f.datalar->harekettable(), *f.datalar->cihaztable(), *f.datalar->kapitable());
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.card(1, 123456, QTime(9, 0));
        const int cihazColumn = f.datalar->harekettable()->fieldIndex("cihaz");
        // The spy starts after the read, so only the rename's signals are counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        DataTable *terminals = f.datalar->cihaztable();
        const int row = terminals->findRow("cihazno", 1);
        QVERIFY(terminals->setData(terminals->index(row, terminals->fieldIndex("cihazadi")), "Erkek WC Giriş"));
        QVERIFY(terminals->submit());

        // Submitting the terminal table must reach the model as a dataChanged whose last emission
        // starts at the log's cihaz column, and the row then shows the new name.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toModelIndex().column(), cihazColumn);
        QCOMPARE(shown(model, 0, "cihaz"), QStringLiteral("Erkek WC Giriş"));
    }

    void onlyTheNewestRowsStayWithANoteBelowThem()
    {
        LineFixture f;
        // A log view of its own with a cap of 3 rows, opened on the fixture's connection.
        MovementLogView log(*findTable(systemTables(), "hareketler"), f.datalar->baglanti(), nullptr, 3);
        QVERIFY(log.open());
        MovementListModel model(log, *f.datalar->cihaztable(), *f.datalar->kapitable());
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString note = QStringLiteral("… yalnız son 3 hareket gösteriliyor; tümü tabloda.");

        // Up to the cap nothing is dropped and no note row is added.
        for (int n = 1; n <= 3; ++n)
            log.appendStored(storedRead(n));
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(!log.isTrimmed());

        // Four more reads push out reads 1 to 4: the log keeps 5, 6 and 7 with the newest current
        // at row 2, and the model shows those three plus one note row, four in all.
        for (int n = 4; n <= 7; ++n)
            log.appendStored(storedRead(n));
        QCOMPARE(log.rowCount(), 3);
        QCOMPARE(log.currentRow(), 2);
        QCOMPARE(model.rowCount(), 4);
        const QStringList ids{shown(model, 0, "id"), shown(model, 1, "id"), shown(model, 2, "id")};
        QCOMPARE(ids, (QStringList{"5", "6", "7"}));
        // The card number is zero-padded to 10 digits; read 7 is odd, so row 2 is at terminal 2,
        // the exit, while read 6 in row 1 is at terminal 1, the entry.
        QCOMPARE(shown(model, 2, "kartno"), QStringLiteral("0000100007"));
        QCOMPARE(shown(model, 2, "isim"), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(shown(model, 2, "tarih"), QStringLiteral("14.12.2026"));
        QCOMPARE(shown(model, 2, "saat"), QStringLiteral("09:07"));
        QCOMPARE(shown(model, 2, "cihaz"), QStringLiteral("Çıkış"));
        QCOMPARE(shown(model, 1, "cihaz"), QStringLiteral("Giriş"));
        QCOMPARE(shown(model, 2, "kapi"), QStringLiteral("WC"));
        QCOMPARE(shown(model, 2, "durummesaj"), QStringLiteral("Geçiş İzni Verildi"));
        // The note row carries its text in the name column, leaves the id empty and cannot be
        // selected.
        QCOMPARE(shown(model, 3, "isim"), note);
        QCOMPARE(shown(model, 3, "id"), QString());
        QVERIFY(!(model.flags(model.index(3, 0)) & Qt::ItemIsSelectable));

        // Emptying the log reads the table again: the rows of the run and the
        // note are gone, and the log fills up as before.
        QVERIFY(log.select());
        QCOMPARE(model.rowCount(), 0);
        log.appendStored(storedRead(8));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(shown(model, 0, "id"), QStringLiteral("8"));
    }

    // Decided from held data: no id yet, no door for a terminal of none,
    // and the message says the database is waited for.
    void anOfflineReadJoinsMarkedAndWithoutId()
    {
        LineFixture f;
        MovementLogView *log = f.datalar->harekettable();
        MovementListModel model(*log, *f.datalar->cihaztable(), *f.datalar->kapitable());
        StoredRead read = storedRead(3);
        // The card number lies above the int range and still shows as its ten digits, and door id
        // -1 leaves the door cell null.
        read.rows.movement.cardNumber = 3000000000U;
        read.rows.movement.doorId = -1;
        read.rows.movement.messageCode = UnknownTerminal;
        read.movementId.reset();
        read.offline = true;
        log->appendStored(read);

        QCOMPARE(log->rowCount(), 1);
        // The offline mark is kept as a role on the row, and the message gains a suffix about
        // waiting for the database.
        QVERIFY(log->index(0, 0).data(MovementLogView::OfflineRole).toBool());
        QVERIFY(log->value(0, "id").isNull());
        QVERIFY(log->value(0, "kapi").isNull());
        QCOMPARE(shown(model, 0, "kartno"), QStringLiteral("3000000000"));
        QCOMPARE(shown(model, 0, "durummesaj"), QStringLiteral("Tanımsız Cihaz (veritabanı beklenirken)"));
    }

    void rowsCannotBeAddedThroughTheView()
    {
        LineFixture f;
        MovementLogView *log = f.datalar->harekettable();
        // appendRow must fail with an error that names the table, and neither the table nor the
        // view may gain a row.
        QVERIFY(!log->appendRow({{"kartno", "0000000001"}, {"tarih", QDate(2026, 12, 14)}}));
        QVERIFY(log->lastError().text().contains("hareketler"));
        QCOMPARE(f.scalar("select count(*) from hareketler").toInt(), 0);
        QCOMPARE(log->rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMovementListModel)
#include "tst_movementlistmodel.moc"
