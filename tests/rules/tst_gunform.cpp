/*
 * Drives the day-type window Tgunform over LineFixture's database: its list of day types, the list
 * of rules (gun_detay) of the current day type, and its break window Tmolaform. The tests type
 * into grid cells, click the buttons, close the window and move between rows, then check both the
 * rows stored in SQL and the rows held in the lists' tables. Refused saves are checked through the
 * error texts that name the first empty field, and database triggers are used to refuse deletes.
 * One test checks that a saved rule decides the answer to the next card read that passes through
 * the fixture.
 */
#include "celltyping.h"
#include "linefixture.h"
#include "rules/gunform.h"
#include "rules/molaform.h"
#include "terminal/frames.h"
#include "widgets/editorgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

// The day-type window over the card road: day type 1 "Hafta İçi" with its
// two rules, planned for group 1 on two days (see LineFixture).
struct Window
{
    // The extra SQL goes to the fixture; the tests use it to add rows or triggers that the form
    // then sees on loading.
    explicit Window(const QString &sql = {})
        : f(sql)
        , form(*f.datalar, f.messages)
    {
        form.show();
    }

    DataTable &gun() const { return form.gunlist()->table(); }
    DataTable &detay() const { return form.detaylist()->table(); }

    // The fixture must be declared before the form, because members are built in declaration order
    // and the form is built from f.datalar.
    LineFixture f;
    Tgunform form;
};

void typeRule(EditorGrid &list, const QStringList &fieldsAndTexts)
{
    // Each entry is "field=text"; section splits at the first '=', so the text may itself contain
    // '='.
    for (const QString &typed : fieldsAndTexts)
        type(list, typed.section(u'=', 0, 0), typed.section(u'=', 1));
}

void clickRow(QTableView *grid, int row)
{
    // logicalIndex(0) gives the column shown first, so the click lands inside the row whichever
    // column order the header has, much as a user's click would.
    const QRect cell = grid->visualRect(grid->model()->index(row, grid->horizontalHeader()->logicalIndex(0)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QList<qlonglong> ids(const DataTable &table)
{
    QList<qlonglong> result;
    for (int row = 0; row < table.rowCount(); ++row)
        result << table.value(row, QStringLiteral("id")).toLongLong();
    return result;
}

// Reads the current rule row in the list's table, which can differ from what is stored in the
// database.
QVariant stored(const Window &w, const char *field)
{
    return w.detay().currentValue(QString::fromLatin1(field));
}

// Adds day type 2 with one rule, break 5 for day type 1 and break 6 for day type 2.
const QString dayTypeTwo = QStringLiteral("insert into gun (id, aciklama) values (2, 'Cumartesi');"
                                          "insert into gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) "
                                          "values (2, 1, '09:00', '10:00', '00:05', 1);"
                                          "insert into mola (id, gun_id, basla, bitis) values (5, 1, '10:00', "
                                          "'10:15'), (6, 2, '11:00', '11:10')");

} // namespace

class TestGunform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Closing the window is the usual way out: a rule typed and not saved
    // is stored then, or refused with the window kept open on it.
    void closingStoresThePendingRule_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("complete") << QStringList{"basla=18:00", "bitis=19:00", "sure=00:10", "giris_sayisi=2"}
                                  << QString();
        // The error names a field by its shown label, "Bitiş", not by its column name.
        QTest::newRow("without an end") << QStringList{"basla=18:00", "sure=00:10", "giris_sayisi=2"}
                                        << "Field 'Bitiş' must have a value";
    }
    void closingStoresThePendingRule()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        Window w;
        EditorGrid &rules = *w.form.detaylist();
        rules.yeni()->click();
        typeRule(rules, typed);
        w.form.close();

        const bool refused = !refusal.isEmpty();
        QCOMPARE(w.f.messages.errors, refused ? QStringList{refusal} : QStringList{});
        QCOMPARE(w.form.isVisible(), refused);
        // The fixture holds two rules, so a third stored row means the pending rule was written on
        // closing.
        QCOMPARE(w.f.scalar("select count(*) from gun_detay").toInt(), refused ? 2 : 3);
        QCOMPARE(w.detay().rowCount(), 3);
        QCOMPARE(rules.kaydet()->isEnabled(), refused);
    }

    // Going through a time cell without typing stores nothing; a typed time
    // is kept as typed, a duration past 23:59 included.
    void onlyTypedTimesAreStored()
    {
        Window w;
        EditorGrid &rules = *w.form.detaylist();
        rules.yeni()->click();
        QWidget *start = openCell(rules, "basla");
        QVERIFY(start);
        QTest::keyClick(start, Qt::Key_Tab);
        // Tabbing through the start cell without typing leaves the value null rather than a zero
        // time.
        QVERIFY(stored(w, "basla").isNull());
        rules.kaydet()->click();
        QCOMPARE(w.f.messages.errors, QStringList{"Field 'Başla' must have a value"});

        // "1530" is typed without a colon and is stored as 15:30; a duration of 25:30 is kept past
        // a day.
        for (const auto &[field, keys] : {std::pair{"basla", "14:00"}, {"bitis", "1530"}, {"sure", "25:30"}}) {
            QWidget *cell = openCell(rules, QString::fromLatin1(field));
            QVERIFY(cell);
            QTest::keyClicks(cell, QString::fromLatin1(keys));
            QTest::keyClick(cell, Qt::Key_Tab);
        }
        // An empty number shows 0 in its editor; passing through stores nothing.
        QWidget *count = openCell(rules, "giris_sayisi");
        QVERIFY(count);
        QTest::keyClick(count, Qt::Key_Return);
        // Waits until the editor of the current cell has closed, so the value has been handed back
        // to the row.
        QTRY_VERIFY(!rules.grid()->indexWidget(rules.grid()->currentIndex()));
        QVERIFY(stored(w, "giris_sayisi").isNull());
        type(rules, "giris_sayisi", "2");
        rules.kaydet()->click();
        // Still only the earlier error, so this save was accepted.
        QCOMPARE(w.f.messages.errors.size(), 1);
        QCOMPARE(w.f.scalar("select concat(basla, '-', bitis, '/', sure) from gun_detay where id > 2").toString(),
                 QStringLiteral("14:00:00-15:30:00/25:30:00"));
        // The list shows the stored 25:30:00 again as "25:30".
        QCOMPARE(w.detay().data(w.detay().index(w.detay().currentRow(), w.detay().fieldIndex("sure"))).toString(),
                 QStringLiteral("25:30"));
    }

    // Enter and Esc act on the cell; the row is the buttons' business.
    void enterAndEscapeActOnTheCell()
    {
        Window w;
        EditorGrid &rules = *w.form.detaylist();
        rules.yeni()->click();
        QWidget *type = rules.grid()->indexWidget(rules.grid()->currentIndex());
        QVERIFY(type);
        // Enter on the type cell only moves on to the start cell; the row is neither saved nor
        // dropped.
        QTest::keyClick(type, Qt::Key_Return);
        QTRY_COMPARE(rules.grid()->currentIndex().column(), w.detay().fieldIndex("basla"));
        QVERIFY(w.f.messages.errors.isEmpty());
        QCOMPARE(w.detay().rowCount(), 3);

        QWidget *start = openCell(rules, "basla");
        QTest::keyClicks(start, "14:00");
        // Esc throws away the typed text but keeps the new row, which is still unsaved.
        QTest::keyClick(start, Qt::Key_Escape);
        QVERIFY(stored(w, "basla").isNull());
        QCOMPARE(w.detay().rowCount(), 3);
        QVERIFY(rules.kaydet()->isEnabled());

        // Deletes the closed editor now, so the next Escape reaches the grid itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Esc on the grid drops the unsaved row, as "İptal" does, and keeps the window open.
        QTest::keyClick(rules.grid(), Qt::Key_Escape);
        QCOMPARE(w.detay().rowCount(), 2);
        QVERIFY(!rules.kaydet()->isEnabled());
        QVERIFY(w.form.isVisible());
        QVERIFY(w.f.messages.errors.isEmpty());
        // As after "İptal": saving now begins nothing and stores nothing.
        rules.kaydet()->click();
        QCOMPARE(w.f.scalar("select count(*) from gun_detay").toInt(), 2);
    }

    void refusedDeleteIsReportedOnce()
    {
        Window w("create trigger keep_rules before delete on gun_detay for each row "
                 "signal sqlstate '45000' set message_text = 'Kural silinemez'");
        // The trigger refuses every delete on gun_detay; the refusal must reach the messages
        // exactly once and leave both rows in the list.
        w.form.detaylist()->sil()->click();
        QCOMPARE(w.f.messages.errors.size(), 1);
        QVERIFY2(w.f.messages.errors.first().startsWith("Kural silinemez"), qPrintable(w.f.messages.errors.first()));
        QCOMPARE(w.detay().rowCount(), 2);
    }

    void deletingADayTypeKeepsItsBreaksAndPlanRows()
    {
        Window w(dayTypeTwo);
        // Deleting day type 1 also deletes its rules, but its breaks 5 and 6 and its two plan rows
        // stay in the database.
        w.form.gunlist()->sil()->click();

        QCOMPARE(w.f.scalar("select group_concat(id) from gun").toString(), QStringLiteral("2"));
        QCOMPARE(w.f.scalar("select group_concat(gun_id) from gun_detay").toString(), QStringLiteral("2"));
        QCOMPARE(w.f.scalar("select group_concat(id order by id) from mola").toString(), QStringLiteral("5,6"));
        QCOMPARE(w.f.scalar("select count(*) from plan where gun_id = 1").toInt(), 2);
        QCOMPARE(w.detay().rowCount(), 1);
        QCOMPARE(w.detay().value(0, "gun_id").toInt(), 2);

        // Deleting the last day type empties both lists, and the breaks of day type 2 stay too.
        w.form.gunlist()->sil()->click();
        QCOMPARE(w.gun().rowCount(), 0);
        QCOMPARE(w.detay().rowCount(), 0);
        // Nothing left to delete.
        w.form.gunlist()->sil()->click();
        QCOMPARE(w.f.scalar("select count(*) from mola").toInt(), 2);
        QVERIFY2(w.f.messages.errors.isEmpty(), qPrintable(w.f.messages.errors.join(u'\n')));
    }

    void ruleWithAnEmptyValueIsNotSaved_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("label");
        QTest::newRow("only the type") << QStringList{} << "Başla";
        QTest::newRow("start") << QStringList{"basla=18:00"} << "Bitiş";
        QTest::newRow("window") << QStringList{"basla=18:00", "bitis=19:00"} << "Süre";
        QTest::newRow("window and duration")
            << QStringList{"basla=18:00", "bitis=19:00", "sure=00:10"} << "Giriş Sayısı";
        QTest::newRow("all but the end") << QStringList{"basla=18:00", "sure=00:10", "giris_sayisi=2"} << "Bitiş";
    }
    void ruleWithAnEmptyValueIsNotSaved()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, label);
        Window w;
        EditorGrid &rules = *w.form.detaylist();
        rules.yeni()->click();
        typeRule(rules, typed);
        rules.kaydet()->click();

        // The error names the first empty field in the order Başla, Bitiş, Süre, Giriş Sayısı.
        QCOMPARE(w.f.messages.errors, QStringList{QStringLiteral("Field '%1' must have a value").arg(label)});
        QCOMPARE(w.f.scalar("select count(*) from gun_detay").toInt(), 2);
        QCOMPARE(w.detay().rowCount(), 3);
        QVERIFY(rules.kaydet()->isEnabled());

        // The row kept what was typed; completed, it is stored.
        typeRule(rules, {"bitis=19:00", "sure=00:10", "giris_sayisi=2", "basla=18:00"});
        rules.kaydet()->click();
        QCOMPARE(w.f.messages.errors.size(), 1);
        QCOMPARE(w.f.scalar("select count(*) from gun_detay").toInt(), 3);
        QVERIFY(!rules.kaydet()->isEnabled());
    }

    void rulesAndBreaksNeedAStoredDayType()
    {
        Window w;
        // A new day type that has not been saved leaves no stored day type current.
        w.form.gunlist()->yeni()->click();
        w.form.detaylist()->yeni()->click();
        w.form.molaform()->show();
        w.form.molaform()->molalist()->yeni()->click();

        const QString warning = QStringLiteral("UYARI|Önce kayıtlı bir gün tipi seçiniz.");
        // Two warnings, one for the rule list's "Yeni" and one for the break list's "Yeni";
        // neither list begins a row.
        QCOMPARE(w.f.messages.warnings, (QStringList{warning, warning}));
        QCOMPARE(w.detay().rowCount(), 0);
        QCOMPARE(w.form.molaform()->molalist()->table().rowCount(), 0);
    }

    void cancelDropsANewDayType()
    {
        Window w(dayTypeTwo);
        EditorGrid &dayTypes = *w.form.gunlist();
        QTest::mouseClick(dayTypes.yeni(), Qt::LeftButton);
        type(dayTypes, "aciklama", "Bayram");
        QTest::mouseClick(dayTypes.iptal(), Qt::LeftButton);
        QCOMPARE(ids(w.gun()), (QList<qlonglong>{1, 2}));
        QCOMPARE(w.f.scalar("select count(*) from gun").toInt(), 2);
        QVERIFY(!dayTypes.kaydet()->isEnabled());
    }

    void ruleSavedWithoutAChosenTypeHasTypeZero()
    {
        Window w;
        EditorGrid &rules = *w.form.detaylist();
        rules.yeni()->click();
        typeRule(rules, {"basla=18:00", "bitis=19:00", "sure=00:10", "giris_sayisi=2"});
        rules.kaydet()->click();

        QVERIFY2(w.f.messages.errors.isEmpty(), qPrintable(w.f.messages.errors.join(u'\n')));
        const QString stored = "select %1 from gun_detay where basla = '18:00'";
        // No type was picked, so tip is stored as 0, and gun_id comes from the current day type,
        // 1.
        QCOMPARE(w.f.scalar(stored.arg("tip")).toInt(), 0);
        QCOMPARE(w.f.scalar(stored.arg("gun_id")).toInt(), 1);
        QCOMPARE(w.detay().currentRow(), 2);
        // The current row is the saved rule, and it carries the id the database gave it.
        QCOMPARE(w.detay().currentValue("id"), w.f.scalar(stored.arg("id")));
    }

    void savedRuleDecidesTheNextCardRead()
    {
        Window w;
        EditorGrid &rules = *w.form.detaylist();
        rules.yeni()->click();
        // A rule of type "Giriş Sayısına Göre" from 18:00 to 20:00 with a zero duration and a zero
        // count.
        typeRule(rules, {"tip=Giriş Sayısına Göre", "basla=18:00", "bitis=20:00", "sure=00:00", "giris_sayisi=0"});
        rules.kaydet()->click();

        // The fixture's card read at 18:30 falls inside the new rule's window, and the reply and
        // stored status checked here follow from that rule.
        QCOMPARE(w.f.card(1, 123456, QTime(18, 30)), Frame::reply(1, 2));
        QCOMPARE(w.f.scalar("select durummesaj from hareketler").toInt(), 1);
    }

    void dayTypesAreInIdOrderAfterASave()
    {
        Window w("insert into gun (id, aciklama) values (3, 'Pazar'), (2, 'Cumartesi')");
        // A list held in another order.
        w.gun().setOrder({"aciklama"});
        QVERIFY(w.gun().select());
        QCOMPARE(ids(w.gun()), (QList<qlonglong>{2, 1, 3}));

        EditorGrid &dayTypes = *w.form.gunlist();
        dayTypes.setCurrentRow(0);
        type(dayTypes, "aciklama", "Yarım Gün");
        dayTypes.kaydet()->click();
        // After the save the list is back in id order, and the edited row, id 2, stays current.
        QCOMPARE(ids(w.gun()), (QList<qlonglong>{1, 2, 3}));
        QCOMPARE(w.gun().currentValue("id").toInt(), 2);
        QCOMPARE(w.f.scalar("select aciklama from gun where id = 2").toString(), QStringLiteral("Yarım Gün"));

        dayTypes.yeni()->click();
        type(dayTypes, "aciklama", "Bayram");
        type(dayTypes, "gun_donum", "06:30");
        dayTypes.kaydet()->click();
        // The new day type gets id 4, shows last and becomes the current row, row 3.
        QCOMPARE(ids(w.gun()), (QList<qlonglong>{1, 2, 3, 4}));
        QCOMPARE(w.gun().currentValue("aciklama").toString(), QStringLiteral("Bayram"));
        QCOMPARE(dayTypes.grid()->currentIndex().row(), 3);
        QCOMPARE(w.f.scalar("select gun_donum from gun where id = 4").toTime(), QTime(6, 30));
        QVERIFY(!dayTypes.kaydet()->isEnabled());
    }

    void breaksAreInIdOrderAfterASave()
    {
        Window w(dayTypeTwo + ";insert into mola (id, gun_id, basla, bitis) values (7, 1, '15:00', '15:10')");
        Tmolaform &window = *w.form.molaform();
        window.show();
        EditorGrid &breaks = *window.molalist();
        QCOMPARE(ids(breaks.table()), (QList<qlonglong>{5, 7}));

        breaks.yeni()->click();
        // Only the end time is typed; the start is stored as 00:00 and gun_id comes from the
        // current day type, 1.
        type(breaks, "bitis", "00:20");
        breaks.kaydet()->click();
        const qlonglong added = w.f.scalar("select max(id) from mola").toLongLong();
        QCOMPARE(ids(breaks.table()), (QList<qlonglong>{5, 7, added}));
        QCOMPARE(breaks.table().currentValue("id").toLongLong(), added);
        const QString stored = "select %1 from mola where id = " + QString::number(added);
        QCOMPARE(w.f.scalar(stored.arg("gun_id")).toInt(), 1);
        QCOMPARE(w.f.scalar(stored.arg("basla")).toTime(), QTime(0, 0));
        QCOMPARE(w.f.scalar(stored.arg("bitis")).toTime(), QTime(0, 20));
        QVERIFY(!breaks.rowBegunNew());

        breaks.setCurrentRow(0);
        type(breaks, "bitis", "10:30");
        breaks.kaydet()->click();
        QCOMPARE(ids(breaks.table()), (QList<qlonglong>{5, 7, added}));
        // Editing break 5 keeps the id order and keeps break 5 current.
        QCOMPARE(breaks.table().currentValue("id").toInt(), 5);
        QCOMPARE(w.f.scalar("select bitis from mola where id = 5").toTime(), QTime(10, 30));
    }

    void choosingADayTypeShowsItsRulesAndBreaks()
    {
        Window w(dayTypeTwo);
        // Row 1 is day type 2; its one rule and its break 6 replace those of day type 1.
        clickRow(w.form.gunlist()->grid(), 1);
        QCOMPARE(w.gun().currentValue("id").toInt(), 2);
        QCOMPARE(w.detay().rowCount(), 1);
        QCOMPARE(w.detay().value(0, "gun_id").toInt(), 2);
        w.form.molaform()->show();
        QCOMPARE(ids(w.form.molaform()->molalist()->table()), QList<qlonglong>{6});
    }

    void movingAwayStoresTheEditedRow()
    {
        Window w(dayTypeTwo);
        // The window is made active so that the typing and clicks reach it.
        QApplication::setActiveWindow(&w.form);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        EditorGrid &dayTypes = *w.form.gunlist();
        type(dayTypes, "aciklama", "Hafta Sonu");
        // Moving to another day type stores the edited name of day type 1 first.
        clickRow(dayTypes.grid(), 1);
        QCOMPARE(w.f.scalar("select aciklama from gun where id = 1").toString(), QStringLiteral("Hafta Sonu"));

        // A rule is stored before the rule list follows another day type.
        type(*w.form.detaylist(), "giris_sayisi", "9");
        clickRow(dayTypes.grid(), 0);
        QCOMPARE(w.f.scalar("select giris_sayisi from gun_detay where gun_id = 2").toInt(), 9);
        QCOMPARE(w.detay().value(0, "gun_id").toInt(), 1);
        QVERIFY2(w.f.messages.errors.isEmpty(), qPrintable(w.f.messages.errors.join(u'\n')));
    }
};

QTEST_MAIN(TestGunform)
#include "tst_gunform.moc"
