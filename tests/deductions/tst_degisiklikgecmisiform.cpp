/*
 * Tests the change-history form. It checks that each filter field and button carries an accessible
 * label. It checks that listing by person and table shows the recorded changes newest first, and
 * that an end date before the start date is refused with an error message. The helpers read what
 * assistive tools report and pull one column of the result table as text.
 */
#include "deductions/degisiklikgecmisiform.h"
#include "linefixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Gives the name that screen readers announce for a widget, which is how the buttons are
// identified here.
QString accessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// A field is named by its label, the text of the widget labelling it.
QString labelOf(QWidget *field)
{
    // Label relations tie a field to the widget that names it. A field with none yields an empty
    // string, so the comparison below fails instead of matching.
    const auto labels = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// Collects column c of every row as text. The form must have filled an item in each cell it
// reports in rowCount.
QStringList column(const QTableWidget &list, int c)
{
    QStringList texts;
    for (int r = 0; r < list.rowCount(); ++r)
        texts << list.item(r, c)->text();
    return texts;
}

} // namespace

class TestDegisiklikGecmisiForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheChangesWithinTheFilterNewestFirst()
    {
        LineFixture f;
        f.clock.moment = QDateTime::currentDateTime();
        // Card 1 is changed twice, to 150 and then to 175, so the newest-first list shows 175
        // above 150. Card 2's change must not appear, because only Kaya is asked for.
        f.db.exec("update personel_kartlari set saatucreti_1=150 where id in (1, 2)");
        f.db.exec("update personel_kartlari set saatucreti_1=175 where id=1");
        // One insert into mola touches three columns. The list below shows them as bitis, basla,
        // gun_id, the reverse of the insert's column order.
        f.db.exec("insert into mola (gun_id, basla, bitis) values (1, '12:00', '12:30')");
        TdegisiklikGecmisiForm form(*f.datalar, f.messages, f.clock);
        QCOMPARE(
            (QStringList{labelOf(form.kisi()), labelOf(form.tablo()), labelOf(form.baslangic()), labelOf(form.bitis()),
                         accessibleName(form.listeleButonu()), accessibleName(form.onizleButonu())}),
            (QStringList{"Personel", "Tablo", "Başlangıç", "Bitiş", "Listele", "Önizle"}));

        form.kisi()->setText("Kaya");
        form.tablo()->setCurrentText("personel_kartlari");
        QTest::mouseClick(form.listeleButonu(), Qt::LeftButton);
        QCOMPARE(column(*form.liste(), 6).mid(0, 2), (QStringList{"175", "150"}));
        QVERIFY(!column(*form.liste(), 3).join(u',').contains("Şahin"));
        QVERIFY(!column(*form.liste(), 1).contains("mola"));

        form.kisi()->clear();
        form.tablo()->setCurrentText("mola");
        // listele reports whether the listing was done, true here and false for the inverted dates
        // below.
        QVERIFY(form.listele());
        QCOMPARE(column(*form.liste(), 4), (QStringList{"bitis", "basla", "gun_id"}));

        // An end date one day before the start date makes listele refuse and send exactly one
        // error.
        form.bitis()->setDate(form.baslangic()->date().addDays(-1));
        QVERIFY(!form.listele());
        QCOMPARE(f.messages.errors, QStringList{"Bitiş tarihi başlangıç tarihinden önce."});
    }
};

QTEST_MAIN(TestDegisiklikGecmisiForm)
#include "tst_degisiklikgecmisiform.moc"
