/*
 * Checks that the movement list shows the same captions and column widths whatever order the log
 * table's columns were created in, including columns the list does not know. It also checks that a
 * cleared log shows them again unchanged. Each data row rebuilds the table through List, which
 * then loads the data layer and hands it to the list, so the list only ever sees a table laid out
 * by hand. Widths are looked up by field name, so they follow a column wherever it stands.
 */
#include "app/movementlist.h"
#include "data/datalar.h"
#include "data/inifile.h"
#include "gridcaptions.h"
#include "scriptedmessages.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The movement list over a log whose table was created by hand with its
// columns in the given order.
struct List
{
    // Members are built in declaration order before this body runs, so the database, folder and
    // messages already exist here; the table must be replaced before Tdatalar is built over it and
    // the list is shown.
    explicit List(const QString &columns)
    {
        db.exec("drop table hareketler");
        db.exec("create table hareketler (" + columns + ")");
        ini = std::make_unique<IniFile>(db.writeIni(dir));
        datalar = std::make_unique<Tdatalar>(*ini, messages);
        list.showMovements(*datalar);
    }

    // Maps the field to its position in this table's own column order before asking the header, so
    // a width check follows the column and not a fixed position.
    int width(const char *field) const
    {
        return list.horizontalHeader()->sectionSize(datalar->harekettable()->fieldIndex(field));
    }

    TestDatabase db;
    QTemporaryDir dir;
    ScriptedMessages messages;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
    // Declared last, so it is built after, and destroyed before, the messages it is given.
    MovementList list{messages};
};

} // namespace

class TestMovementList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsStandInTheirOwnOrder_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::newRow("as created by the system")
            << "id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, kartno VARCHAR(15), isim VARCHAR(30), "
               "tarih DATE NOT NULL, saat TIME, cihaz SMALLINT, kapi SMALLINT, gecisdurum SMALLINT, "
               "durummesaj SMALLINT";
        QTest::newRow("reversed")
            << "durummesaj SMALLINT, gecisdurum SMALLINT, kapi SMALLINT, cihaz SMALLINT, saat TIME, "
               "tarih DATE NOT NULL, isim VARCHAR(30), kartno VARCHAR(15), "
               "id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY";
        QTest::newRow("shuffled, with columns of its own")
            << "eski INT, isim VARCHAR(30), saat TIME, kapi SMALLINT, notlar VARCHAR(40), "
               "id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, durummesaj SMALLINT, cihaz SMALLINT, "
               "tarih DATE NOT NULL, gecisdurum SMALLINT, kartno VARCHAR(15)";
    }

    void columnsStandInTheirOwnOrder()
    {
        QFETCH(QString, columns);
        List l(columns);
        QVERIFY(l.datalar->isReady());
        const QStringList tabled{"S.No",  "Kart No", "Personel Adı Soyadı", "Tarih",   "Saat",
                                 "Cihaz", "Tuvalet", "Geçiş Durumu",        "Açıklama"};
        QCOMPARE(shownCaptions(l.list), tabled);
        // Widths are checked against an average character width of 5 pixels and are only ever
        // scaled up: with an average of 7 the scale is 1.4, and the name column must be qRound(187
        // * 1.4) = 262.
        const qreal scale = std::max(1.0, l.list.fontMetrics().averageCharWidth() / 5.0);
        QCOMPARE(l.width("isim"), qRound(187 * scale));
        QCOMPARE(l.width("saat"), qRound(41 * scale));

        MovementLogView *log = l.datalar->harekettable();
        StoredRead read;
        read.rows.movement.cardNumber = 123456;
        read.rows.movement.date = QDate(2026, 12, 14);
        read.movementId = 1;
        log->appendStored(read);
        // The newest read becomes the current row, with the cursor on the id column wherever that
        // column stands.
        QCOMPARE(l.list.currentIndex().column(), log->fieldIndex("id"));

        // Emptying the log reads the table again, which resets the header.
        l.messages.answers = {true};
        l.list.clearLog();
        QVERIFY(l.messages.errors.isEmpty());
        QCOMPARE(shownCaptions(l.list), tabled);
        QCOMPARE(l.width("isim"), qRound(187 * scale));
    }
};

QTEST_MAIN(TestMovementList)
#include "tst_movementlist.moc"
