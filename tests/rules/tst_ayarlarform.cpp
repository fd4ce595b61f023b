/*
 * Drives the parameter window Tayarlarform, which lists personnel groups and the dated day-type
 * plan of the current group, and the plan-generation window it opens from the plan list's "Yeni".
 * The Window fixture fills the test database, writes an ini for it, builds Tdatalar and the form
 * with a fixed clock and scripted message answers, and reads plan rows back with SQL. The
 * generation window is driven from a zero-delay single-shot timer, because the click that opens it
 * returns only after that window has closed. Checks cover generated rows per weekday, replacement
 * within the range, refused rows, deletes, the bulk delete and the warning shown when no group is
 * stored.
 */
#include "data/datalar.h"
#include "data/inifile.h"
#include "fixedclock.h"
#include "gridcaptions.h"
#include "rules/ayarlarform.h"
#include "rules/planlamaform.h"
#include "scriptedmessages.h"
#include "testdatabase.h"
#include "widgets/datebox.h"
#include "widgets/editorgrid.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The warning recorded when a plan action is tried while no stored group is current.
const QString noGroupWarning = QStringLiteral("UYARI|Önce kayıtlı bir personel grubu seçiniz.");
// Box entry n picks day type n (ids 1 to 7) and entry 0 leaves the day type empty, so this list
// sets Monday to G1 through Sunday to G7.
const QList<int> everyDayType{1, 2, 3, 4, 5, 6, 7};

// Seven day types G1 to G7 (ids 1 to 7), the groups 1 and 4 with plan rows,
// and a person of group 1; the window is open on group 1.
struct Window
{
    // WithoutGroups fills only the day types and leaves the group, plan and person tables empty.
    enum Groups { WithGroups, WithoutGroups };

    explicit Window(Groups groups = WithGroups)
    {
        db.exec("insert into gun (id, aciklama) values (1, 'G1'), (2, 'G2'), (3, 'G3'), (4, 'G4'), (5, 'G5'), "
                "(6, 'G6'), (7, 'G7')");
        if (groups == WithGroups) {
            db.exec("insert into grup (id, aciklama) values (1, 'Vardiya A'), (4, 'Vardiya B')");
            // Group 1 has 3 and 10 January and group 4 has 4 January; the tests check that rows
            // outside a generated range and rows of other groups are left alone.
            db.exec("insert into plan (grup_id, tarih, gun_id) values (1, '2006-01-03', 5), (1, '2006-01-10', 5), "
                    "(4, '2006-01-04', 5)");
            db.exec("insert into personel_kartlari (id, kartno, hesap_kod) values (1, '0000000001', 1)");
        }
        // The generation window's date boxes start on this day, 20 January 2006.
        clock.moment = QDateTime(QDate(2006, 1, 20), QTime(9, 0));
        // The members are built in the order they are declared, and the constructor body runs
        // after all of them, so these objects are created after the rows above are inserted and
        // the form loads them.
        ini = std::make_unique<IniFile>(db.writeIni(dir));
        datalar = std::make_unique<Tdatalar>(*ini, messages);
        // The callback runs when the form opens the day-type window; here it only counts the
        // openings.
        form = std::make_unique<Tayarlarform>(*datalar, messages, clock, [this] { ++gunformOpened; });
        form->show();
    }

    // The group's plan rows as date=day type, in date order ("-": none).
    QString plan(int grup) const
    {
        // group_concat orders the rows by date and ifnull turns a group with no rows into an empty
        // string; group 1 starts as "2006-01-03=5,2006-01-10=5".
        return db
            .scalar(QStringLiteral("select ifnull(group_concat(concat(tarih, '=', ifnull(gun_id, '-')) order by "
                                   "tarih), '') from plan where grup_id=%1")
                        .arg(grup))
            .toString();
    }

    int rowsShown(QTableView *list) const { return list->model()->rowCount(); }

    // Presses the plan list's "Yeni" and, in the generation window, picks
    // the entry of each weekday box (0: empty), types the dates and starts
    // the run. True when the run closed the window.
    bool generate(const QList<int> &boxes, const QString &from, const QString &to)
    {
        bool closed = false;
        QTimer inWindow;
        inWindow.setSingleShot(true);
        // The lambda runs inside the generation window's own event loop; its reference captures
        // stay valid because the click on "Yeni" returns only after the window has closed.
        QObject::connect(&inWindow, &QTimer::timeout, [&] {
            Tplanlamaform *planlama = form->planlamaform();
            for (int weekday = 0; weekday < 7; ++weekday)
                planlama->gunkutusu(weekday)->setCurrentIndex(boxes.at(weekday));
            type(planlama->tarihbas(), from);
            type(planlama->tarihson(), to);
            QTest::mouseClick(planlama->islembaslat(), Qt::LeftButton);
            // A successful run closes the window. When a row is refused the window stays open, and
            // reject is then needed so that the outer click can return.
            closed = !planlama->isVisible();
            if (planlama->isVisible())
                planlama->reject();
        });
        // With zero delay the timer fires on the first pass of an event loop, which is the loop of
        // the window opened by the next line.
        inWindow.start(0);
        QTest::mouseClick(form->plan()->yeni(), Qt::LeftButton);
        return closed;
    }

    // Clearing first makes the typed text replace the date that the box holds, today's date in the
    // generation window.
    static void type(QLineEdit *box, const QString &text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }

    // Members are destroyed in reverse order, so the form goes before datalar, the ini and the
    // database it uses.
    TestDatabase db;
    QTemporaryDir dir;
    ScriptedMessages messages;
    FixedClock clock;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
    std::unique_ptr<Tayarlarform> form;
    int gunformOpened = 0;
};

QString accessibleName(QWidget *widget)
{
    // Captions and box labels are compared as the accessible name that assistive tools read.
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

QStringList buttonCaptions(const QWidget &area)
{
    QStringList captions;
    for (QPushButton *button : area.findChildren<QPushButton *>())
        captions << accessibleName(button) + (button->isEnabled() ? QString() : QStringLiteral("(off)"));
    return captions;
}

} // namespace

class TestAyarlarform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowShowsItsAreasListsAndButtons()
    {
        Window w;
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Parametre Ayarları"));
        QStringList areas;
        for (const QGroupBox *box : w.form->findChildren<QGroupBox *>())
            areas << box->title();
        QCOMPARE(areas, (QStringList{"Personel Grupları", "Grup Planı"}));
        QCOMPARE(shownCaptions(*w.form->gruplist()), QStringList{"Grup Adı"});
        QCOMPARE(shownCaptions(*w.form->planlist()), (QStringList{"Tarih", "Plan"}));
        QCOMPARE(buttonCaptions(*w.form->grup()), (QStringList{"Yeni", "Kaydet(off)", "Sil", "İptal", "Yenile"}));
        QCOMPARE(buttonCaptions(*w.form->plan()),
                 (QStringList{"Yeni", "Kaydet(off)", "Sil", "İptal", "Yenile", "Toplu Sil"}));

        // The first plan row of group 1 holds gun_id 5; the delegate shows the description of that
        // day type, "G5", instead of the id.
        const QModelIndex dayType = w.form->planlist()->model()->index(0, w.form->plan()->table().fieldIndex("gun_id"));
        const auto *delegate = static_cast<QStyledItemDelegate *>(w.form->planlist()->itemDelegateForIndex(dayType));
        QCOMPARE(delegate->displayText(dayType.data(), QLocale()), QStringLiteral("G5"));

        QCOMPARE(w.form->BitBtn3()->text(), QStringLiteral("Günlük Hesap Planları"));
        QTest::mouseClick(w.form->BitBtn3(), Qt::LeftButton);
        QCOMPARE(w.gunformOpened, 1);
        // BitBtn1 closes the settings window.
        QTest::mouseClick(w.form->BitBtn1(), Qt::LeftButton);
        QVERIFY(!w.form->isVisible());
    }

    void generationWindowStartsOnTodayAndClosesEmpty()
    {
        Window w;
        QTimer inWindow;
        inWindow.setSingleShot(true);
        QObject::connect(&inWindow, &QTimer::timeout, [&] {
            Tplanlamaform *planlama = w.form->planlamaform();
            QCOMPARE(planlama->windowTitle(), QStringLiteral("Plan Oluştur"));
            QStringList names;
            for (int weekday = 0; weekday < 7; ++weekday)
                names << accessibleName(planlama->gunkutusu(weekday));
            names << accessibleName(planlama->tarihbas()) << accessibleName(planlama->tarihson());
            QCOMPARE(names,
                     (QStringList{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar",
                                  "Tarihinden", "Tarihine"}));
            QCOMPARE(planlama->tarihbas()->date(), QDate(2006, 1, 20));
            QCOMPARE(planlama->tarihson()->date(), QDate(2006, 1, 20));
            QCOMPARE(planlama->focusWidget(), planlama->gunkutusu(0));
            // Eight entries: the empty entry 0 followed by the seven day types.
            QCOMPARE(planlama->gunkutusu(0)->count(), 8);
            // An entry is picked and the window is then cancelled, to show that the choice is not
            // kept and nothing is written.
            planlama->gunkutusu(0)->setCurrentIndex(3);
            QTest::mouseClick(planlama->BitBtn3(), Qt::LeftButton);
        });
        inWindow.start(0);
        QTest::mouseClick(w.form->plan()->yeni(), Qt::LeftButton);

        QVERIFY(!w.form->planlamaform()->isVisible());
        // After closing, the box is back on the empty entry, so the next opening starts fresh.
        QCOMPARE(w.form->planlamaform()->gunkutusu(0)->currentIndex(), 0);
        QCOMPARE(w.plan(1), QStringLiteral("2006-01-03=5,2006-01-10=5"));
    }

    void dateBoxTakesTypedDatesTodayAndClearing()
    {
        FixedClock clock(QDateTime(QDate(2006, 1, 20), QTime(9, 0)));
        DateBox box(clock);
        Window::type(&box, "2.1.2006");
        QCOMPARE(box.date(), QDate(2006, 1, 2));
        Window::type(&box, "31.02.2006");
        QVERIFY(!box.date().isValid());
        const QList<QAction *> actions = box.findChild<QMenu *>()->actions();
        const auto trigger = [&](const QString &text) {
            for (QAction *action : actions) {
                if (action->text() == text)
                    action->trigger();
            }
        };
        trigger("Bugün");
        QCOMPARE(box.text(), QStringLiteral("20.01.2006"));
        trigger("Temizle");
        QVERIFY(box.text().isEmpty());
        QVERIFY(!box.date().isValid());
    }

    void generatesOneRowPerDateFromItsWeekdayBox_data()
    {
        QTest::addColumn<QList<int>>("boxes");
        QTest::addColumn<QString>("rows");
        // 2 January 2006 is a Monday, so 2 to 8 January takes each weekday box once, Monday to
        // Sunday.
        QTest::newRow("all seven boxes")
            << everyDayType
            << "2006-01-02=1,2006-01-03=2,2006-01-04=3,2006-01-05=4,2006-01-06=5,2006-01-07=6,2006-01-08=7";
        QTest::newRow("Wednesday box empty")
            << QList<int>{1, 2, 0, 4, 5, 6, 7}
            << "2006-01-02=1,2006-01-03=2,2006-01-04=-,2006-01-05=4,2006-01-06=5,2006-01-07=6,2006-01-08=7";
    }

    void generatesOneRowPerDateFromItsWeekdayBox()
    {
        QFETCH(QList<int>, boxes);
        QFETCH(QString, rows);
        Window w;
        QVERIFY(w.generate(boxes, "02.01.2006", "08.01.2006"));

        // The row of 3 January went first; 10 January lies outside.
        QCOMPARE(w.plan(1), rows + ",2006-01-10=5");
        QCOMPARE(w.plan(4), QStringLiteral("2006-01-04=5"));
        // Seven generated rows plus the row of 10 January.
        QCOMPARE(w.rowsShown(w.form->planlist()), 8);
        // The save button stays off because the run stores its rows itself and leaves nothing
        // pending.
        QVERIFY(!w.form->plan()->kaydet()->isEnabled());
        QVERIFY(w.messages.errors.isEmpty());
    }

    void generationReplacesTypedRowsInItsRange()
    {
        Window w;
        QTableView *list = w.form->planlist();
        list->setFocus();
        // Row 1 is the last of group 1's two rows, so Down begins a new row there without saving
        // it.
        list->setCurrentIndex(list->model()->index(1, w.form->plan()->table().fieldIndex("tarih")));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(w.rowsShown(list), 3);
        QVERIFY(!w.form->plan()->kaydet()->isEnabled());
        auto *cell = list->viewport()->findChild<QDateEdit *>();
        QVERIFY(cell);
        // The new row gets 6 January and no day type, which is later stored as "-".
        cell->setDate(QDate(2006, 1, 6));
        // Enter ends the cell; moving to another row stores the row.
        QTest::keyClick(cell, Qt::Key_Return);
        QCOMPARE(w.plan(1), QStringLiteral("2006-01-03=5,2006-01-10=5"));
        QTest::keyClick(list, Qt::Key_Up);
        // QTRY_COMPARE waits, because the row is stored while the move to the other row is being
        // handled.
        QTRY_COMPARE(w.plan(1), QStringLiteral("2006-01-03=5,2006-01-06=-,2006-01-10=5"));

        // The run over 2 to 8 January replaces the rows of 3 and 6 January, typed ones included,
        // and keeps 10 January.
        QVERIFY(w.generate({1, 1, 1, 1, 1, 1, 1}, "02.01.2006", "08.01.2006"));
        QCOMPARE(w.plan(1),
                 QStringLiteral("2006-01-02=1,2006-01-03=1,2006-01-04=1,2006-01-05=1,2006-01-06=1,"
                                "2006-01-07=1,2006-01-08=1,2006-01-10=5"));
    }

    void aRefusedRowStopsTheRunAndKeepsTheWindowOpen()
    {
        Window w;
        // The trigger refuses only the row of 5 January, using the message "Gun kapali".
        w.db.exec("create trigger plan_refused before insert on plan for each row if new.tarih = '2006-01-05' then "
                  "signal sqlstate '45000' set message_text = 'Gun kapali'; end if");
        QVERIFY(!w.generate(everyDayType, "02.01.2006", "08.01.2006"));

        // Rows for 2 to 4 January were written before the refusal, 3 January already replaced, and
        // nothing after it was written; generate reports the window as still open.
        QCOMPARE(w.plan(1), QStringLiteral("2006-01-02=1,2006-01-03=2,2006-01-04=3,2006-01-10=5"));
        QCOMPARE(w.messages.errors.size(), 1);
        QVERIFY2(w.messages.errors.first().contains("Gun kapali"), qPrintable(w.messages.errors.first()));
    }

    void noRangeWritesNothing_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // A one-day range also writes nothing; in every row here the window still closes without
        // an error or a warning.
        QTest::newRow("one day") << "03.01.2006"
                                 << "03.01.2006";
        QTest::newRow("reversed") << "08.01.2006"
                                  << "02.01.2006";
        QTest::newRow("first date cleared") << ""
                                            << "08.01.2006";
        QTest::newRow("not a date") << "31.02.2006"
                                    << "08.01.2006";
    }

    void noRangeWritesNothing()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Window w;
        QVERIFY(w.generate(everyDayType, from, to));
        QCOMPARE(w.plan(1), QStringLiteral("2006-01-03=5,2006-01-10=5"));
        QVERIFY(w.messages.errors.isEmpty());
        QVERIFY(w.messages.warnings.isEmpty());
    }

    void deletingAGroupTakesItsPlanAndLeavesItsPersons()
    {
        Window w;
        // "Sil" on the group list deletes the current group, group 1, without asking a question.
        QTest::mouseClick(w.form->grup()->sil(), Qt::LeftButton);

        QCOMPARE(w.db.scalar("select group_concat(id) from grup").toString(), QStringLiteral("4"));
        QCOMPARE(w.plan(1), QString());
        QCOMPARE(w.plan(4), QStringLiteral("2006-01-04=5"));
        // The person of group 1 keeps hesap_kod 1 after the group is deleted.
        QCOMPARE(w.db.scalar("select hesap_kod from personel_kartlari").toInt(), 1);
        QVERIFY(w.messages.questions.isEmpty());
        // The plan list follows the group that took the deleted one's place.
        QCOMPARE(w.rowsShown(w.form->planlist()), 1);
        QCOMPARE(w.form->plan()->table().value(0, "grup_id").toInt(), 4);
    }

    void tumSilAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No changes nothing") << false;
        QTest::newRow("Yes empties the group's plan") << true;
    }

    void tumSilAsksFirst()
    {
        QFETCH(bool, yes);
        Window w;
        // The scripted answer to the confirmation question: false is No, true is Yes.
        w.messages.answers = {yes};
        QTest::mouseClick(w.form->tumsilbuton(), Qt::LeftButton);

        QCOMPARE(w.messages.questions, QStringList{"UYARI|Tüm kayıtları silmek istediğinizden eminmisiniz?"});
        QCOMPARE(w.plan(1), yes ? QString() : QStringLiteral("2006-01-03=5,2006-01-10=5"));
        QCOMPARE(w.plan(4), QStringLiteral("2006-01-04=5"));
        // The bulk delete only empties the current group's plan; group 4 keeps its row in both
        // cases.
        QCOMPARE(w.rowsShown(w.form->planlist()), yes ? 0 : 2);
    }

    void planButtonsWarnWithoutAStoredGroup_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("no group at all") << false;
        QTest::newRow("new group not saved") << true;
    }

    void planButtonsWarnWithoutAStoredGroup()
    {
        QFETCH(bool, groups);
        Window w(groups ? Window::WithGroups : Window::WithoutGroups);
        if (groups)
            QTest::mouseClick(w.form->grup()->yeni(), Qt::LeftButton);
        const int planRows = w.db.scalar("select count(*) from plan").toInt();
        bool opened = false;
        QTimer guard;
        // If the generation window did open, the timer records that and rejects it so the click
        // can return.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            opened = w.form->planlamaform()->isVisible();
            w.form->planlamaform()->reject();
        });
        guard.start(0);

        QTest::mouseClick(w.form->plan()->yeni(), Qt::LeftButton);
        QTest::mouseClick(w.form->tumsilbuton(), Qt::LeftButton);
        QTest::keyClick(w.form->planlist(), Qt::Key_Down);

        QVERIFY(!opened);
        // Three actions give only two warnings, one for "Yeni" and one for "Toplu Sil"; Down on
        // the plan list begins no row and gives no warning.
        QCOMPARE(w.messages.warnings, (QStringList{noGroupWarning, noGroupWarning}));
        QVERIFY(w.messages.questions.isEmpty());
        QCOMPARE(w.db.scalar("select count(*) from plan").toInt(), planRows);
        QCOMPARE(w.rowsShown(w.form->planlist()), 0);
        if (groups) {
            // Dropping the new group makes the last group current, and the
            // plan list follows it.
            QTest::mouseClick(w.form->grup()->iptal(), Qt::LeftButton);
            QVERIFY(!w.form->grup()->rowBegunNew());
            QCOMPARE(w.rowsShown(w.form->gruplist()), 2);
            // Group 4, the last in the list, becomes current after the new row is dropped.
            QCOMPARE(w.datalar->gruptable()->currentValue("id").toInt(), 4);
            QCOMPARE(w.rowsShown(w.form->planlist()), 1);
        } else {
            // "Sil" on the empty group list does nothing either.
            QTest::mouseClick(w.form->grup()->sil(), Qt::LeftButton);
            QVERIFY(w.messages.errors.isEmpty());
        }
    }

    void savedGroupsStayInIdOrder()
    {
        Window w;
        QTest::mouseClick(w.form->grup()->yeni(), Qt::LeftButton);
        QVERIFY(w.form->grup()->kaydet()->isEnabled());
        QVERIFY(w.form->grup()->rowBegunNew());
        auto *cell = w.form->gruplist()->viewport()->findChild<QLineEdit *>();
        QVERIFY(cell);
        QTest::keyClicks(cell, "Vardiya C");
        QTest::mouseClick(w.form->grup()->kaydet(), Qt::LeftButton);

        const DataTable *grup = w.datalar->gruptable();
        QStringList shown;
        for (int row = 0; row < grup->rowCount(); ++row)
            shown << grup->value(row, "id").toString() + u'=' + grup->value(row, "aciklama").toString();
        // The list stays in id order after a save, and the saved group shows last with id 5.
        QCOMPARE(shown, (QStringList{"1=Vardiya A", "4=Vardiya B", "5=Vardiya C"}));
        QCOMPARE(grup->currentRow(), 2);
        QCOMPARE(w.form->gruplist()->currentIndex().row(), 2);
        QVERIFY(!w.form->grup()->kaydet()->isEnabled());
        QVERIFY(!w.form->grup()->rowBegunNew());

        // The new group's plan is written and shown at once.
        QVERIFY(w.generate(everyDayType, "02.01.2006", "04.01.2006"));
        // Generation works for the group that was just saved, and its rows are shown straight
        // away.
        QCOMPARE(w.plan(5), QStringLiteral("2006-01-02=1,2006-01-03=2,2006-01-04=3"));
        QCOMPARE(w.rowsShown(w.form->planlist()), 3);
    }
};

QTEST_MAIN(TestAyarlarform)
#include "tst_ayarlarform.moc"
