/*
 * Drives the personnel window over a LineFixture database: the person list with its search box,
 * the card page with its lookup boxes, the visits and special-plan grids, and the code window that
 * the card page opens. Window builds the fixture, the code window and the personnel window in that
 * member order and shows the form. It also gives the tests ways to read the listed cards, pick a
 * person, retype a field and choose a lookup item. Outcomes are read back from the database
 * through scalar queries and from the ScriptedMessages in f.messages, whose answers list scripts
 * the replies to questions in order. Several tests then swipe a card through f.card and read the
 * last movement to see how stored persons are now decided.
 */
#include "celltyping.h"
#include "gridcaptions.h"
#include "linefixture.h"
#include "personnel/bolumform.h"
#include "personnel/cardpage.h"
#include "personnel/personelform.h"
#include "widgets/lookupbox.h"

#include "widgets/editorgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

namespace {

// The personnel window over the card road (see LineFixture): persons
// "0000000099" Can Ak, "0000123456" Ayşe Kaya and "123457" Ali Şahin, in
// that order, with group 1 "Üretim".
struct Window
{
    // Members are built in declaration order, fixture, code window, form, which the initializer
    // depends on because the form takes references to the other two. Any extra SQL is run by the
    // fixture before either window exists.
    explicit Window(const QString &sql = {})
        : f(sql)
        , bolumform(*f.datalar, f.messages)
        , form(*f.datalar, f.messages, bolumform)
    {
        form.show();
    }

    QPushButton *navigator(RecordNavigator::Button button) const { return form.cxDBNavigator2()->button(button); }
    CardPage &card() const { return *form.card(); }
    DataTable &personel() const { return *f.datalar->personeltable(); }

    // The column is found through the personnel table's field index, not by header, and each row's
    // card number is read as display text.
    QStringList listedCards() const
    {
        const QAbstractItemModel *list = form.personellist()->model();
        QStringList cards;
        for (int row = 0; row < list->rowCount(); ++row)
            cards << list->index(row, personel().fieldIndex("kartno")).data().toString();
        return cards;
    }

    // Finds the first row whose card number equals the text exactly. A missing card is recorded as
    // a failure, which returns only from this helper; setting the current index is what moves the
    // form's record.
    void choosePerson(const QString &kartno) const
    {
        const QAbstractItemModel *list = form.personellist()->model();
        const QModelIndexList found =
            list->match(list->index(0, personel().fieldIndex("kartno")), Qt::DisplayRole, kartno, 1, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(kartno));
        form.personellist()->setCurrentIndex(found.first());
    }

    // Types into a card field as the user does, over what it held.
    static void retype(QLineEdit *field, const QString &text)
    {
        // Select all plus Delete clears the field through key events, as a user would; with an
        // empty text the field is simply left empty.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it is
    // emitted here by hand for the form to react as to a real choice.
    static void choose(LookupBox *box, const QString &text)
    {
        box->setCurrentIndex(box->findText(text));
        QVERIFY2(box->currentIndex() >= 0, qPrintable(text));
        Q_EMIT box->activated(box->currentIndex());
    }

    // Name and status of the newest movement joined by '|', for example "Ayşe Kaya|7".
    QString lastMovement() const
    {
        return f.scalar("select concat(isim, '|', durummesaj) from hareketler order by id desc limit 1").toString();
    }

    LineFixture f;
    Tbolumform bolumform;
    Tpersonelform form;
};

// Three more persons in group 1 whose names begin with dotless I, dotted İ and plain I, for the
// search rows that tell Turkish cases apart.
const QString turkishNames = QStringLiteral(
    "insert into personel_kartlari (id, kartno, adi, soyadi, hesap_kod) values (4, '0000200001', 'Işık', 'Demir', "
    "1), (5, '0000200002', 'İsmail', 'İşler', 1), (6, '0000200003', 'Irmak', 'Kılıç', 1)");

} // namespace

class TestPersonelform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window opens on the visits page with the given columns, each card field is the buddy of
    // its caption label, and the sync button stays disabled with a tooltip.
    void opensOnTheVisitsWithTheListedColumns()
    {
        Window w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Personel İşlemleri"));
        QCOMPARE(w.form.pages()->tabText(w.form.pages()->currentIndex()), QStringLiteral("Giriş Çıkışlar"));
        QCOMPARE(shownCaptions(*w.form.personellist()), (QStringList{"Kart No", "Adı", "Soyadı"}));
        QCOMPARE(shownCaptions(*w.form.giriscikislist()),
                 (QStringList{"Tarih", "Giriş", "Çıkış", "Giriş İzin", "Açıklama"}));
        QCOMPARE(shownCaptions(*w.form.ozellist()->grid()),
                 (QStringList{"Tarih", "Hesap Tipi", "Başla", "Bitiş", "Süre", "G.Sayı"}));
        const QList<QPair<QString, QWidget *>> fields{
            {"Kart No", w.card().kartno()}, {"Adı", w.card().adi()},
            {"Soyadı", w.card().soyadi()},  {"Grubu", w.card().grubu()},
            {"Şirket", w.card().sirket()},  {"Departman", w.card().departman()},
            {"Bölüm", w.card().bolum()},    {"Saatlik Ücreti", w.card().saatucreti()}};
        QMap<QString, QWidget *> buddies;
        // Labels are keyed by their text; the captions carry four leading spaces, which the lookup
        // adds back.
        for (const QLabel *label : w.form.card()->findChildren<QLabel *>())
            buddies.insert(label->text(), label->buddy());
        for (const auto &[caption, field] : fields)
            QCOMPARE(buddies.value(QStringLiteral("    ") + caption), field);
        QVERIFY(!w.card().esitlebuton()->isEnabled());
        QCOMPARE(w.card().esitlebuton()->toolTip(), QStringLiteral("Bu bölüm henüz hazır değil."));
    }

    void searchListsWhoseCardOrNameBeginsWithTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("surname in lower case") << "ka" << QStringList{"0000123456"};
        QTest::newRow("dotless I") << "IŞ" << QStringList{"0000200001"};
        QTest::newRow("dotted i") << "iş" << QStringList{"0000200002"};
        QTest::newRow("capital I is not i") << "Is" << QStringList{};
        QTest::newRow("card number") << "00002" << QStringList{"0000200001", "0000200002", "0000200003"};
        QTest::newRow("cleared") << "" << QStringList{"0000000099", "0000123456", "0000200001",
                                                      "0000200002", "0000200003", "123457"};
    }
    void searchListsWhoseCardOrNameBeginsWithTheText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, cards);
        Window w(turkishNames);
        // "A" is set first, so every row's text is a change, the empty one included.
        w.form.aratext()->setText(QStringLiteral("A"));
        w.form.aratext()->setText(text);
        QCOMPARE(w.listedCards(), cards);
        QVERIFY(w.f.messages.errors.isEmpty());
    }

    void saveWantsAGroupAndACardNumber()
    {
        Window w;
        // A person begun shows in the list whatever the search.
        w.form.aratext()->setText("00001");
        // The search "00001" lists only 0000123456, yet the new empty person shows beside it;
        // inserting also moves to the card page and puts focus on the card number.
        w.form.cxDBNavigator2()->button(RecordNavigator::Insert)->click();
        QCOMPARE(w.listedCards(), (QStringList{"0000123456", ""}));
        QCOMPARE(w.form.pages()->currentWidget(), w.form.card());
        QCOMPARE(w.form.focusWidget(), w.card().kartno());
        QTest::keyClicks(w.card().kartno(), "555");
        // Without a group the post is refused with a warning, focus moves to the group box and the
        // record stays unposted.
        w.navigator(RecordNavigator::Post)->click();
        QCOMPARE(w.f.messages.warnings, QStringList{"UYARI|Grup boş bırakılamaz"});
        QCOMPARE(w.form.focusWidget(), w.card().grubu());
        QVERIFY(w.personel().isDirty());

        Window::choose(w.card().grubu(), "Üretim");
        // With a group but no card number the database refuses the row: its error text reaches
        // messages.errors and the three stored persons stay three.
        Window::retype(w.card().kartno(), "");
        w.navigator(RecordNavigator::Post)->click();
        QCOMPARE(w.f.messages.errors.join(u'\n'), QStringLiteral("Field 'kartno' must have a value"));
        QVERIFY(w.personel().isDirty());
        QCOMPARE(w.f.scalar("select count(*) from personel_kartlari").toInt(), 3);
        // Nor may another person be chosen while this one cannot be stored.
        w.choosePerson("0000123456");
        QVERIFY(w.personel().currentValue("id").isNull());
        QCOMPARE(w.f.messages.errors.size(), 2);

        QTest::keyClicks(w.card().kartno(), "555");
        w.navigator(RecordNavigator::Post)->click();
        // The group chosen as "Üretim" is stored as hesap_kod 1, Post is disabled afterwards, and
        // the stored "555" still shows beside the search's one match.
        QCOMPARE(w.f.scalar("select hesap_kod from personel_kartlari where kartno = '555'").toInt(), 1);
        QVERIFY(!w.navigator(RecordNavigator::Post)->isEnabled());
        QCOMPARE(w.f.messages.errors.size(), 2);
        QCOMPARE(w.listedCards(), (QStringList{"0000123456", "555"}));
    }

    // A card with one visit and one special plan is deleted after a question; only the card row
    // goes, while its visit and plan rows with personel_id 1 stay.
    void deleteAsksAndRemovesOnlyTheCard()
    {
        Window w("insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, giris_izin) values (1, "
                 "'0000123456', '2026-12-14', '08:10', 1);"
                 "insert into ozel_plan (personel_id, tip, basla, bitis, sure, giris_sayisi) values (1, 1, '08:00', "
                 "'09:00', '00:10', 2)");
        w.choosePerson("0000123456");
        QCOMPARE(w.form.giriscikislist()->model()->rowCount(), 1);

        // The first answer, no, keeps the person; the second, yes, deletes it, after which the
        // list moves on to "123457".
        w.f.messages.answers = {false, true};
        w.navigator(RecordNavigator::Delete)->click();
        QCOMPARE(w.f.messages.questions, QStringList{"|Bu personeli silmek istediğinizden emin misiniz? "});
        QCOMPARE(w.f.scalar("select count(*) from personel_kartlari").toInt(), 3);

        w.navigator(RecordNavigator::Delete)->click();
        QCOMPARE(w.f.messages.questions.size(), 2);
        QCOMPARE(w.f.scalar("select count(*) from personel_kartlari where id = 1").toInt(), 0);
        QCOMPARE(w.f.scalar("select count(*) from personel_giriscikis where personel_id = 1").toInt(), 1);
        QCOMPARE(w.f.scalar("select count(*) from ozel_plan where personel_id = 1").toInt(), 1);
        QCOMPARE(w.listedCards(), (QStringList{"0000000099", "123457"}));
        QCOMPARE(w.card().kartno()->text(), QStringLiteral("123457"));
        QVERIFY(w.f.messages.errors.isEmpty());
    }

    // A special plan added on the third page is stored with the chosen person's id; the first save
    // without a start time is refused by the database and leaves one error.
    void specialPlanBelongsToTheChosenPerson()
    {
        Window w;
        w.choosePerson("123457");
        w.form.pages()->setCurrentIndex(2);
        EditorGrid &ozel = *w.form.ozellist();
        ozel.yeni()->click();
        type(ozel, "tarih", "2026-12-14");
        type(ozel, "tip", "Giriş Sayısına Göre");
        ozel.kaydet()->click();
        QCOMPARE(w.f.messages.errors, QStringList{"Field 'basla' must have a value"});

        type(ozel, "basla", "08:00");
        type(ozel, "bitis", "12:00");
        type(ozel, "sure", "00:20");
        type(ozel, "giris_sayisi", "2");
        ozel.kaydet()->click();
        QCOMPARE(w.f.messages.errors.size(), 1);
        // Expected: person 2, the chosen date, type 1 for "Giriş Sayısına Göre", the start time
        // and an entry count of 2.
        QCOMPARE(w.f.scalar("select concat(personel_id, ' ', tarih, ' ', tip, ' ', basla, ' ', giris_sayisi) from "
                            "ozel_plan")
                     .toString(),
                 QStringLiteral("2 2026-12-14 1 08:00:00 2"));
    }

    // A department added in the code window opened from the card is offered by the card's
    // department box as soon as that window closes.
    void codeAddedInTheCodeWindowIsOfferedAtOnce()
    {
        Window w;
        QString caption;
        // The zero-delay timer fires only once an event loop runs; the button click is expected to
        // open the code window and run one, and accept ends it.
        QTimer::singleShot(0, &w.bolumform, [&] {
            caption = w.bolumform.windowTitle();
            EditorGrid &codes = *w.bolumform.kodlist();
            QCOMPARE(&codes.table(), w.f.datalar->departmantable());
            QCOMPARE(shownCaptions(*codes.grid()), QStringList{"Açıklama"});
            codes.yeni()->click();
            type(codes, "aciklama", "Muhasebe");
            codes.kaydet()->click();
            w.bolumform.accept();
        });
        w.card().BitBtn2()->click();
        QCOMPARE(caption, QStringLiteral("Departman Kodları"));
        QCOMPARE(w.f.scalar("select aciklama from kodlar_departman").toString(), QStringLiteral("Muhasebe"));
        // Choosing the new text stores the new department's id on the current person.
        Window::choose(w.card().departman(), "Muhasebe");
        QCOMPARE(w.personel().currentValue("departman_kod"), w.f.scalar("select id from kodlar_departman"));

        // Next opened from the main window on the sections.
        w.bolumform.setCodeTable(CodeTable::Bolum);
        QCOMPARE(w.bolumform.windowTitle(), QStringLiteral("Bölüm Kodları"));
        EditorGrid &sections = *w.bolumform.kodlist();
        QCOMPARE(&sections.table(), w.f.datalar->bolumtable());
        sections.yeni()->click();
        type(sections, "aciklama", "Paketleme");
        sections.kaydet()->click();
        QCOMPARE(w.f.scalar("select group_concat(aciklama) from kodlar_bolum").toString(), QStringLiteral("Paketleme"));
        QCOMPARE(w.f.scalar("select count(*) from kodlar_departman").toInt(), 1);
        QVERIFY(w.card().bolum()->findText("Paketleme") > 0);
        QVERIFY(w.f.messages.errors.isEmpty());
    }

    // The check does not lean on the server, which cuts a long text when it
    // is not strict, and counts characters, not bytes or UTF-16 units.
    void codeLongerThanItsColumnIsRefusedAndStaysInEditing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stored");
        QTest::newRow("31 letters") << QString(31, u'a') << false;
        QTest::newRow("30 dotted capital I") << QString(30, u'İ') << true;
        QTest::newRow("30 emoji") << QStringLiteral("😀").repeated(30) << true;
    }
    void codeLongerThanItsColumnIsRefusedAndStaysInEditing()
    {
        QFETCH(QString, text);
        QFETCH(bool, stored);
        Window w;
        // An empty sql_mode turns strict mode off for this session, so a refusal can come only
        // from the window's own check.
        QVERIFY(QSqlQuery(w.f.datalar->baglanti()).exec("set session sql_mode = ''"));
        w.bolumform.setCodeTable(CodeTable::Bolum);
        EditorGrid &codes = *w.bolumform.kodlist();
        codes.yeni()->click();
        type(codes, "aciklama", text);
        codes.kaydet()->click();

        const QString saved = w.f.scalar("select coalesce(group_concat(aciklama), '') from kodlar_bolum").toString();
        QCOMPARE(saved, stored ? text : QString());
        QCOMPARE(w.f.messages.errors,
                 stored ? QStringList{} : QStringList{QStringLiteral("“Açıklama” en fazla 30 karakter olabilir.")});
        // A refused code stays unposted, with Save enabled and the typed text kept in the row.
        QCOMPARE(codes.table().isDirty(), !stored);
        QCOMPARE(codes.kaydet()->isEnabled(), !stored);
        QCOMPARE(codes.table().currentValue("aciklama").toString(), text);
    }

    // Each change made in the window changes how the next card read is decided: a new person, a
    // changed card number, a changed group and a deletion.
    void nextCardReadFollowsTheWindow()
    {
        Window w("insert into grup (id, aciklama) values (2, 'Gece')");
        const QTime nine(9, 0);

        w.navigator(RecordNavigator::Insert)->click();
        QTest::keyClicks(w.card().kartno(), "0000000555");
        QTest::keyClicks(w.card().adi(), "Yeni");
        Window::choose(w.card().grubu(), "Üretim");
        w.navigator(RecordNavigator::Post)->click();
        // The read number 555 finds the stored card "0000000555"; the name is first name and
        // surname joined by a space, so an empty surname leaves "Yeni ".
        w.f.card(1, 555, nine);
        QCOMPARE(w.lastMovement(), QStringLiteral("Yeni |7"));

        w.choosePerson("0000123456");
        Window::retype(w.card().kartno(), "0000777777");
        w.navigator(RecordNavigator::Post)->click();
        // After the card number changed, the old number is no longer known and the new one finds
        // the same person.
        w.f.card(1, 123456, nine);
        QCOMPARE(w.lastMovement(), QStringLiteral("Tanımsız Kart|6"));
        w.f.card(1, 777777, nine);
        QCOMPARE(w.lastMovement(), QStringLiteral("Ayşe Kaya|7"));

        Window::choose(w.card().grubu(), "Gece");
        w.navigator(RecordNavigator::Post)->click();
        w.f.card(1, 777777, nine);
        QCOMPARE(w.lastMovement(), QStringLiteral("Ayşe Kaya|4"));

        // One yes answer deletes Ayşe Kaya, whose card then reads as unknown again.
        w.f.messages.answers = {true};
        w.navigator(RecordNavigator::Delete)->click();
        w.f.card(1, 777777, nine);
        QCOMPARE(w.lastMovement(), QStringLiteral("Tanımsız Kart|6"));
        QVERIFY2(w.f.messages.errors.isEmpty(), qPrintable(w.f.messages.errors.join(u'\n')));
    }

    // The list is read again after "PDKS Eşitle": a name typed on the card
    // and not stored yet is stored first.
    void synchronisingStoresThePendingCardFirst()
    {
        Window w;
        int synchronised = 0;
        w.choosePerson("0000123456");
        Window::retype(w.card().soyadi(), "Demir");
        w.form.setEsitle([&] {
            ++synchronised;
            QVERIFY(w.personel().select());
        });
        // The button opens disabled, so it is enabled by hand for the click to reach the action.
        w.card().esitlebuton()->setEnabled(true);
        w.card().esitlebuton()->click();
        QCOMPARE(synchronised, 1);
        QCOMPARE(w.f.scalar("select soyadi from personel_kartlari where id = 1").toString(), QStringLiteral("Demir"));
        QVERIFY(w.f.messages.errors.isEmpty());
    }

    // The special plans' navigator asks as a navigator does: OK or Cancel.
    void specialPlanDeleteAsksOkOrCancel_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel keeps it") << false;
        QTest::newRow("OK deletes it") << true;
    }
    // The special-plan delete goes through messages.confirms, not questions, and only an OK answer
    // removes the row.
    void specialPlanDeleteAsksOkOrCancel()
    {
        QFETCH(bool, ok);
        Window w("insert into ozel_plan (personel_id, tarih, tip, basla, bitis, sure, giris_sayisi) "
                 "values (1, '2026-12-14', 1, '08:00', '09:00', '00:10', 2)");
        w.choosePerson("0000123456");
        w.f.messages.answers = {ok};
        w.form.ozellist()->sil()->click();
        QCOMPARE(w.f.messages.confirms, QStringList{"|Delete record?"});
        QVERIFY(w.f.messages.questions.isEmpty());
        QCOMPARE(w.f.scalar("select count(*) from ozel_plan").toInt(), ok ? 0 : 1);
    }
};

QTEST_MAIN(TestPersonelform)
#include "tst_personelform.moc"
