/*
 * Exercises the person-choice dialog over a TestDatabase holding three groups, two companies, two
 * departments, one section and five persons. Window fills the database, writes a settings file
 * into a temporary directory and opens Tdatalar on it; open() then builds and shows the dialog, so
 * each test starts from the same data. Filters are set as a user sets them, by typing into the
 * card boxes or clicking items in a MultiChoiceBox popup, and the outcome is read from the
 * dialog's list by its "Kart No" header. After "Tamam" the chosen ids and card numbers are quoted
 * for the connection's driver and checked as text and by use in an "in" clause.
 */
#include "data/datalar.h"
#include "data/inifile.h"
#include "data/quotedlist.h"
#include "gridcaptions.h"
#include "inifiles.h"
#include "personnel/personelsecimform.h"
#include "scriptedmessages.h"
#include "testdatabase.h"
#include "widgets/multichoicebox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Groups 1 to 3, companies 1 and 2, departments 1 and 2, one section, and
// five persons with cards 0000000001 to 0000000005 (ids 1 to 5).
struct Window
{
    // Groups: persons 1 and 4 in 1, 2 in 2, 3 and 5 in 3. Company 1 holds persons 1, 2 and 5;
    // department 1 holds 1, 3 and 5.
    Window()
    {
        db.exec("insert into grup (id, aciklama) values (1, 'Vardiya A'), (2, 'Vardiya B'), (3, 'Vardiya C')");
        db.exec("insert into kodlar_sirket (id, aciklama) values (1, 'Merkez'), (2, 'Şube')");
        db.exec("insert into kodlar_departman (id, aciklama) values (1, 'Üretim'), (2, 'Depo')");
        db.exec("insert into kodlar_bolum (id, aciklama) values (1, 'Montaj')");
        db.exec("insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod, sirket_kod, departman_kod) values "
                "(1, '0000000001', 'Ali', 'Işık', 1, 1, 1), (2, '0000000002', 'Ayşe', 'Kaya', 2, 1, 2), "
                "(3, '0000000003', 'İsmail', 'Er', 3, 2, 1), (4, '0000000004', 'Oya', 'Tan', 1, 2, 2), "
                "(5, '0000000005', 'Can', 'Su', 3, 1, 1)");
        // The settings file must exist before Tdatalar, which is built on it and reports through
        // the shared messages.
        ini = std::make_unique<IniFile>(db.writeIni(dir));
        datalar = std::make_unique<Tdatalar>(*ini, messages);
    }

    Tpersonelsecimform &open()
    {
        // Each call replaces the dialog made by an earlier one.
        form = std::make_unique<Tpersonelsecimform>(*datalar);
        form->show();
        return *form;
    }

    TestDatabase db;
    QTemporaryDir dir;
    ScriptedMessages messages;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
    std::unique_ptr<Tpersonelsecimform> form;
};

// Clicks the item in the box's open list, as a user ticks it.
void tick(MultiChoiceBox *box, int row)
{
    // The popup is opened, the row's centre in its viewport is clicked, and the popup is closed
    // again; the row is the model row of the item.
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(box->model()->index(row, 0)).center());
    box->hidePopup();
}

// Headers are scanned from column 0 until the one captioned "Kart No", and that column's display
// text is read for every row.
QStringList listed(const Tpersonelsecimform &form)
{
    const QAbstractItemModel *model = form.personellist()->model();
    int kartno = 0;
    while (model->headerData(kartno, Qt::Horizontal).toString() != QStringLiteral("Kart No"))
        ++kartno;
    QStringList cards;
    for (int row = 0; row < model->rowCount(); ++row)
        cards << model->index(row, kartno).data().toString();
    return cards;
}

QStringList captions(const QComboBox &box)
{
    QStringList items;
    for (int row = 0; row < box.count(); ++row)
        items << box.itemText(row);
    return items;
}

// First column of every row as text; a failing statement stops the whole test program through
// qFatal.
QStringList column(const QSqlDatabase &connection, const QString &sql)
{
    QSqlQuery query(connection);
    if (!query.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// What "Tamam" handed over, quoted as a statement on the connection takes it
// after "in": the ids, then the card numbers.
QStringList handedOver(const Tpersonelsecimform &form, const QSqlDatabase &connection)
{
    // Ids are turned into text first, so both lists go through the same quoting, e.g. ids 2, 3, 4
    // give "('2','3','4')".
    QStringList ids;
    for (const qlonglong id : form.ids())
        ids << QString::number(id);
    return {quotedList(*connection.driver(), ids), quotedList(*connection.driver(), form.cardNos())};
}

const QStringList allCards{"0000000001", "0000000002", "0000000003", "0000000004", "0000000005"};

} // namespace

class TestPersonelsecimform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithNothingChosenAndEveryoneListed()
    {
        Window w;
        Tpersonelsecimform &form = w.open();
        QCOMPARE(form.windowTitle(), QStringLiteral("Personel Seçimi"));
        QCOMPARE(shownCaptions(*form.personellist()), (QStringList{"Kart No", "Adı", "Soyadı"}));
        QCOMPARE(listed(form), allCards);
        QHash<QString, QWidget *> buddies;
        for (const QLabel *label : form.findChildren<QLabel *>())
            buddies.insert(label->text(), label->buddy());
        const QHash<QString, QWidget *> expected{
            {"Kartından", form.kartindan()},           {"Kartına", form.kartina()},
            {"Hesap Grubu :", form.ccbCalismaGrubu()}, {"Şirket :", form.ccbSirket()},
            {"Departman :", form.ccbDepartman()},      {"Bölüm :", form.ccbBolum()}};
        QCOMPARE(buddies, expected);
        QCOMPARE(form.ccbCalismaGrubu()->parentWidget()->property("title").toString(),
                 QStringLiteral("Personel Seçimi"));
        // Both card boxes list all five cards yet start with no text chosen.
        for (QComboBox *card : {form.kartindan(), form.kartina()}) {
            QCOMPARE(captions(*card), allCards);
            QCOMPARE(card->currentText(), QString());
        }
        QCOMPARE(captions(*form.ccbCalismaGrubu()), (QStringList{"Vardiya A", "Vardiya B", "Vardiya C"}));
        QCOMPARE(captions(*form.ccbSirket()), (QStringList{"Merkez", "Şube"}));
        QCOMPARE(captions(*form.ccbDepartman()), (QStringList{"Üretim", "Depo"}));
        QCOMPARE(captions(*form.ccbBolum()), QStringList{"Montaj"});
        // Each of the four boxes shows "Farketmez" while nothing in it is ticked.
        for (MultiChoiceBox *box : {form.ccbCalismaGrubu(), form.ccbSirket(), form.ccbDepartman(), form.ccbBolum()})
            QCOMPARE(box->text(), QStringLiteral("Farketmez"));
        QCOMPARE(form.BitBtn1()->text(), QStringLiteral("Tamam"));
        QCOMPARE(form.BitBtn2()->text(), QStringLiteral("İptal"));
        QCOMPARE(form.focusWidget(), form.kartindan());
    }

    // Ticking rows 0 and 2 picks groups 1 and 3, so persons 1, 3, 4 and 5, with the box showing
    // "1,3". Row 1 ticked twice is unticked again. Company row 0 and department row 0 leave
    // persons 1 and 5. A card range is inclusive; reversed it lists no one; with only one end set
    // it lists everyone.
    void filterListsThePersonsChosen_data()
    {
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<QList<int>>("companies");
        QTest::addColumn<QList<int>>("departments");
        QTest::addColumn<QString>("groupText");
        QTest::addColumn<QStringList>("expected");
        const QStringList noRange{"", ""};
        const QList<int> none;
        QTest::newRow("two ticked groups") << noRange << QList<int>{0, 2} << none << none << "1,3"
                                           << QStringList{"0000000001", "0000000003", "0000000004", "0000000005"};
        QTest::newRow("group ticked and unticked")
            << noRange << QList<int>{1, 1} << none << none << "Farketmez" << allCards;
        QTest::newRow("one company with one department") << noRange << none << QList<int>{0} << QList<int>{0}
                                                         << "Farketmez" << QStringList{"0000000001", "0000000005"};
        QTest::newRow("card range") << QStringList{"0000000002", "0000000004"} << none << none << none << "Farketmez"
                                    << QStringList{"0000000002", "0000000003", "0000000004"};
        QTest::newRow("reversed card range")
            << QStringList{"0000000004", "0000000002"} << none << none << none << "Farketmez" << QStringList{};
        QTest::newRow("only the first card")
            << QStringList{"0000000003", ""} << none << none << none << "Farketmez" << allCards;
        QTest::newRow("only the last card")
            << QStringList{"", "0000000003"} << none << none << none << "Farketmez" << allCards;
    }
    void filterListsThePersonsChosen()
    {
        QFETCH(QStringList, range);
        QFETCH(QList<int>, groups);
        QFETCH(QList<int>, companies);
        QFETCH(QList<int>, departments);
        QFETCH(QString, groupText);
        QFETCH(QStringList, expected);
        Window w;
        Tpersonelsecimform &form = w.open();
        // An empty range text types nothing, leaving that end unset.
        QTest::keyClicks(form.kartindan()->lineEdit(), range.at(0));
        QTest::keyClicks(form.kartina()->lineEdit(), range.at(1));
        for (int row : groups)
            tick(form.ccbCalismaGrubu(), row);
        for (int row : companies)
            tick(form.ccbSirket(), row);
        for (int row : departments)
            tick(form.ccbDepartman(), row);
        QCOMPARE(form.ccbCalismaGrubu()->text(), groupText);
        QCOMPARE(listed(form), expected);
    }

    // A reversed range hands over two empty quoted lists; otherwise ids and card numbers come in
    // the same person order.
    void tamamHandsOverTheListedPersons_data()
    {
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<QStringList>("lists");
        QTest::newRow("no person") << QStringList{"0000000004", "0000000002"} << QStringList{"(\"\")", "(\"\")"};
        QTest::newRow("one person") << QStringList{"0000000003", "0000000003"}
                                    << QStringList{"('3')", "('0000000003')"};
        QTest::newRow("three persons") << QStringList{"0000000002", "0000000004"}
                                       << QStringList{"('2','3','4')", "('0000000002','0000000003','0000000004')"};
    }
    void tamamHandsOverTheListedPersons()
    {
        QFETCH(QStringList, range);
        QFETCH(QStringList, lists);
        Window w;
        Tpersonelsecimform &form = w.open();
        // findText looks for the exact card text.
        form.kartindan()->setCurrentIndex(form.kartindan()->findText(range.at(0)));
        form.kartina()->setCurrentIndex(form.kartina()->findText(range.at(1)));
        QTest::mouseClick(form.BitBtn1(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(handedOver(form, w.datalar->baglanti()), lists);
    }

    // A company ticked before "İptal" still leaves both handed-over lists empty.
    void iptalHandsOverNothing()
    {
        Window w;
        Tpersonelsecimform &form = w.open();
        tick(form.ccbSirket(), 1);
        QTest::mouseClick(form.BitBtn2(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(form.ids().isEmpty());
        QVERIFY(form.cardNos().isEmpty());
    }

    // A card number holding a double quote or a backslash must be found again through the quoted
    // lists, both with and without NO_BACKSLASH_ESCAPES, which changes how the server reads a
    // backslash inside a string literal.
    void cardWithQuoteOrBackslashFindsItsPerson_data()
    {
        QTest::addColumn<bool>("noBackslashEscapes");
        QTest::addColumn<QString>("card");
        QTest::newRow("double quote") << false << "12\"3";
        QTest::newRow("backslash") << false << "4\\5";
        QTest::newRow("double quote, backslash no escape") << true << "12\"3";
        QTest::newRow("backslash, backslash no escape") << true << "4\\5";
    }
    void cardWithQuoteOrBackslashFindsItsPerson()
    {
        QFETCH(bool, noBackslashEscapes);
        QFETCH(QString, card);
        Window w;
        QSqlQuery insert(w.datalar->baglanti());
        // Bound values keep the quote and the backslash out of the statement text; the personnel
        // table is opened again afterwards, before the dialog is built.
        QVERIFY(insert.prepare("insert into personel_kartlari (id, kartno) values (?, ?)"));
        insert.addBindValue(10);
        insert.addBindValue(card);
        QVERIFY(insert.exec());
        QVERIFY(w.datalar->personeltable()->open());
        if (noBackslashEscapes)
            column(w.datalar->baglanti(), "set session sql_mode = concat(@@sql_mode, ',NO_BACKSLASH_ESCAPES')");

        Tpersonelsecimform &form = w.open();
        for (QComboBox *box : {form.kartindan(), form.kartina()})
            box->setCurrentIndex(box->findText(card));
        QCOMPARE(listed(form), QStringList{card});
        QTest::mouseClick(form.BitBtn1(), Qt::LeftButton);
        const QSqlDatabase connection = w.datalar->baglanti();
        const QStringList lists = handedOver(form, connection);
        // The card-number list must find exactly id 10, and the id list exactly the stored card.
        QCOMPARE(column(connection, "select id from personel_kartlari where kartno in " + lists.at(1)),
                 QStringList{"10"});
        QCOMPARE(column(connection, "select kartno from personel_kartlari where id in " + lists.at(0)),
                 QStringList{card});
    }

    // Settings aiming at port 1 leave Tdatalar without a connection: every box stays empty, and
    // "Tamam" still hands over two empty quoted lists.
    void withoutConnectionTheBoxesStayEmpty()
    {
        QTemporaryDir dir;
        ScriptedMessages messages;
        const IniFile ini(settingsFileWith(dir, "[login]\nserver=127.0.0.1\nport=1\n"));
        Tdatalar datalar(ini, messages);
        QVERIFY(!datalar.isConnected());
        Tpersonelsecimform form(datalar);
        form.show();
        for (QComboBox *box : std::initializer_list<QComboBox *>{
                 form.kartindan(), form.ccbCalismaGrubu(), form.ccbSirket(), form.ccbDepartman(), form.ccbBolum()})
            QCOMPARE(box->count(), 0);
        QTest::mouseClick(form.BitBtn1(), Qt::LeftButton);
        QCOMPARE(handedOver(form, datalar.baglanti()), (QStringList{"(\"\")", "(\"\")"}));
    }
};

QTEST_MAIN(TestPersonelsecimform)
#include "tst_personelsecimform.moc"
