#include "app/movementlistmodel.h"
#include "linefixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

QString shown(const MovementListModel &model, int row, const QString &field)
{
    const auto *log = static_cast<const DataTable *>(model.sourceModel());
    return model.index(row, log->fieldIndex(field)).data().toString();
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
        QTest::newRow("allowed entry") << 1 << 123456 << "Ayşe Kaya"
                                       << "Giriş"
                                       << "WC"
                                       << "Giriş - İzin Verildi"
                                       << "Geçiş İzni Verildi";
        QTest::newRow("unknown card at the exit") << 2 << 555 << "Tanımsız Kart"
                                                  << "Çıkış"
                                                  << "WC"
                                                  << "Çıkış- İzin Verilmedi"
                                                  << "Tanımsız Personel";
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
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        f.card(terminal, card, QTime(9, 5, 42));

        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(shown(model, 0, "isim"), person);
        QCOMPARE(shown(model, 0, "tarih"), QStringLiteral("14.12.2026"));
        QCOMPARE(shown(model, 0, "saat"), QStringLiteral("09:05"));
        QCOMPARE(shown(model, 0, "cihaz"), terminalName);
        QCOMPARE(shown(model, 0, "kapi"), door);
        QCOMPARE(shown(model, 0, "gecisdurum"), status);
        QCOMPARE(shown(model, 0, "durummesaj"), message);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }

    void renamedTerminalShowsItsNewName()
    {
        LineFixture f;
        MovementListModel model(*f.datalar->harekettable(), *f.datalar->cihaztable(), *f.datalar->kapitable());
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.card(1, 123456, QTime(9, 0));
        const int cihazColumn = f.datalar->harekettable()->fieldIndex("cihaz");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        DataTable *terminals = f.datalar->cihaztable();
        const int row = terminals->findRow("cihazno", 1);
        QVERIFY(terminals->setData(terminals->index(row, terminals->fieldIndex("cihazadi")), "Erkek WC Giriş"));
        QVERIFY(terminals->submit());

        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toModelIndex().column(), cihazColumn);
        QCOMPARE(shown(model, 0, "cihaz"), QStringLiteral("Erkek WC Giriş"));
    }
};

QTEST_GUILESS_MAIN(TestMovementListModel)
#include "tst_movementlistmodel.moc"
