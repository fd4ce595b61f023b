#include "linefixture.h"
#include "pdkssection.h"

#include "data/quotedlist.h"
#include "pdks/esitlemepenceresi.h"
#include "pdks/kesintiaktarimi.h"
#include "pdks/pdksconnection.h"
#include "personnel/bolumform.h"
#include "personnel/cardpage.h"
#include "personnel/personelform.h"
#include "personnel/personelsecimform.h"
#include "terminal/frames.h"
#include "terminal/hesapform.h"
#include "widgets/lookupbox.h"
#include "widgets/recordnavigator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

namespace {

// The single day used as both start and end of every transfer range in this file.
const QDate day(2026, 12, 14);

// The card road beside a PDKS database that holds payroll field 199.
struct Road
{
    // pdksDb is declared before f, so it is already built when its settings are read here; the
    // section names field 199 and a day of 30 so the transfer has a field to post into.
    Road()
        : f({}, pdksSection(pdksDb.settings(), QStringLiteral("bordroalani=199\naktarilacakgun=30")))
    {
        // Field 199 named in the section must exist in PDKS kodlar_bordro, or the transfer's check
        // would stop before writing.
        pdksDb.exec("insert into kodlar_bordro (id, aciklama) values (199, 'Kesinti')");
        // Failing at once here keeps a broken PDKS setup from surfacing later as confusing
        // comparison failures inside each test.
        if (!pdks.open(pdksDb.settings()))
            qFatal("cannot open the PDKS database");
    }

    // Runs sql on connection with the values bound; returns the first row,
    // its columns joined by "|".
    static QString row(const QSqlDatabase &connection, const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(connection);
        query.prepare(sql);
        // Values are bound positionally to the ? placeholders in order, so the hostile text is
        // never spliced into the SQL of the test itself.
        for (const QVariant &value : values)
            query.addBindValue(value);
        // qFatal aborts the whole run, naming the statement and the driver's error, so callers
        // never see a half-failed query.
        if (!query.exec())
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        QStringList columns;
        // Only the first row is read; with no row the empty list joins to an empty string, e.g.
        // columns 30 and 4.5 give "30|4.5".
        if (query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                columns << query.value(i).toString();
        }
        return columns.join(u'|');
    }

    // concat_ws already yields one column, so the result is "kartno|adi|soyadi" from the main
    // database, or empty when no card matches.
    QString person(const QString &kartno) const
    {
        return row(f.datalar->baglanti(),
                   "select concat_ws('|', kartno, adi, soyadi) from personel_kartlari where kartno = ?", {kartno});
    }

    TestDatabase pdksDb{{QStringLiteral("pdks-schema")}};
    LineFixture f;
    PdksConnection pdks;
};

// Uses the DataTable's index of kartno as the column in the view's model, so it relies on the view
// showing the table's fields in the table's order.
QStringList listedCards(const QTableView &list, const DataTable &personel)
{
    QStringList cards;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        cards << list.model()->index(row, personel.fieldIndex("kartno")).data().toString();
    return cards;
}

} // namespace

// Texts a user may type, with quotes, backslashes, SQL wildcards and
// statement ends, reach the databases as they were typed.
class TestHostileText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a card, first name, surname and a search fragment that is expected to match
    // that one card and no other.
    void roundTripsFromPdksThroughTheWindowsAndBack_data()
    {
        QTest::addColumn<QString>("kartno");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("soyadi");
        QTest::addColumn<QString>("search");
        QTest::newRow("quotes") << "12'3\"4"
                                << "O'Brien"
                                << "\"Kara\" ''"
                                << "o'b";
        QTest::newRow("backslashes") << "5\\6\\"
                                     << "a\\b\\"
                                     << "\\'"
                                     << "a\\";
        QTest::newRow("wildcards") << "7%_8"
                                   << "%"
                                   << "_;--"
                                   << "_;";
        QTest::newRow("statement ends") << "9;--"
                                        << "'); drop table x;"
                                        << "\";select 1#"
                                        << "');";
        QTest::newRow("Turkish I") << "İı12"
                                   << "İsmail"
                                   << "Işık"
                                   << "ışı";
    }
    void roundTripsFromPdksThroughTheWindowsAndBack()
    {
        QFETCH(QString, kartno);
        QFETCH(QString, adi);
        QFETCH(QString, soyadi);
        QFETCH(QString, search);
        Road r;
        // PDKS id 30 and the placeholder first name "Geçici" are chosen so that the later check of
        // adi proves the window's edit was saved, not just the import.
        Road::row(r.pdks.pdksbaglanti(), "insert into personel_kartlari (id, kartno, adi, soyadi) values (30, ?, ?, ?)",
                  {kartno, QStringLiteral("Geçici"), soyadi});

        // In from PDKS, as the windows run it.
        Thesapform hesapform;
        // Copies PDKS persons into the main database; the comparison after it shows card and
        // surname arrived byte for byte.
        QVERIFY(personelesitle(r.f.datalar->baglanti(), *r.f.datalar->personeltable(), r.pdks, *r.f.ini, r.f.messages,
                               hesapform));
        QCOMPARE(r.person(kartno), kartno + u"|Geçici|" + soyadi);

        // Saved from the personnel window.
        Tbolumform bolumform(*r.f.datalar, r.f.messages);
        Tpersonelform form(*r.f.datalar, r.f.messages, bolumform);
        form.show();
        DataTable &personel = *r.f.datalar->personeltable();
        const QAbstractItemModel *list = form.personellist()->model();
        const QModelIndexList found =
            list->match(list->index(0, personel.fieldIndex("kartno")), Qt::DisplayRole, kartno, 1, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // Selecting the row moves the DataTable's current record, which the next check confirms
        // before anything is edited.
        form.personellist()->setCurrentIndex(found.first());
        QCOMPARE(personel.currentValue("kartno").toString(), kartno);
        form.card()->adi()->selectAll();
        QTest::keyClick(form.card()->adi(), Qt::Key_Delete);
        // Typed as one key press, since keyClicks() knows Latin-1 letters only.
        QTest::sendKeyEvent(QTest::Click, form.card()->adi(), Qt::Key_unknown, adi, Qt::NoModifier);
        // A person copied from PDKS has no group yet, and needs one.
        LookupBox *grubu = form.card()->grubu();
        grubu->setCurrentIndex(grubu->findText(QStringLiteral("Üretim")));
        // Setting the index from code does not emit activated, which Qt only sends on user
        // interaction, so it is emitted here for the box to take the group.
        Q_EMIT grubu->activated(grubu->currentIndex());
        // Post stores the edited record; the check after it reads the database, not the widgets.
        form.cxDBNavigator2()->button(RecordNavigator::Post)->click();
        QCOMPARE(r.person(kartno), kartno + u'|' + adi + u'|' + soyadi);

        // Found by the search.
        form.aratext()->setText(search);
        // The fragment must list exactly this card, so quotes, wildcards and statement ends in the
        // search are taken literally.
        QCOMPARE(listedCards(*form.personellist(), personel), QStringList{kartno});

        // Chosen in the selection window.
        Tpersonelsecimform secim(*r.f.datalar);
        secim.show();
        // Both boxes are set to the same card so that the chosen range holds only this person.
        for (QComboBox *box : {secim.kartindan(), secim.kartina()})
            box->setCurrentIndex(box->findText(kartno));
        QTest::mouseClick(secim.BitBtn1(), Qt::LeftButton);
        // Reading persons by the ids the window returned proves those ids point at the edited card
        // and nothing else.
        const QString chosenPerson = QStringLiteral("select concat_ws('|', kartno, adi, soyadi) from personel_kartlari "
                                                    "where id in ")
            + idList(secim.ids());
        QCOMPARE(Road::row(r.f.datalar->baglanti(), chosenPerson), r.person(kartno));

        // Out to PDKS, by the card.
        r.f.db.exec("update personel_kartlari set toplamkesinti = 4.5");
        const KesintiAktarimi aktarim(r.f.datalar->baglanti(), DeductionRun::of(r.f.datalar->roadSettings()), r.pdks, *r.f.ini, r.f.messages);
        const KesintiAktarimi::Selection chosen{secim.ids(), secim.cardNos()};
        // check plans the run without writing, and must succeed; write then applies that plan for
        // the same selection.
        const std::optional<KesintiAktarimi::Plan> plan = aktarim.check(chosen, day, day);
        QVERIFY(plan);
        aktarim.write(chosen, *plan);
        // group_concat over the whole table expects exactly one row: PDKS id 30 with 4.5, so the
        // card was matched back to its PDKS person.
        QCOMPARE(Road::row(r.pdks.pdksbaglanti(),
                           "select group_concat(concat_ws('|', personel_id, ucret)) from personel_avans"),
                 QStringLiteral("30|4.5"));
        QVERIFY2(r.f.messages.errors.isEmpty(), qPrintable(r.f.messages.errors.join(u'\n')));
        QVERIFY(r.f.messages.warnings.isEmpty());
    }

    // The card numbers are quoted for the PDKS session, which may read
    // backslashes otherwise than the main one.
    void cardsReachPdksWhateverEitherSessionsMode_data()
    {
        // Names the one session that gets NO_BACKSLASH_ESCAPES; the other keeps its default mode.
        QTest::addColumn<QString>("noBackslashEscapesOn");
        QTest::newRow("main") << "main";
        QTest::newRow("PDKS") << "PDKS";
    }
    void cardsReachPdksWhateverEitherSessionsMode()
    {
        QFETCH(QString, noBackslashEscapesOn);
        Road r;
        // In C++ this is x, backslash, quote, y: under backslash escapes the backslash escapes the
        // quote, under NO_BACKSLASH_ESCAPES it stays a character, so quoting for the wrong mode
        // breaks or mismatches.
        const QString kartno = QStringLiteral("x\\'y");
        Road::row(r.f.datalar->baglanti(), "update personel_kartlari set kartno = ? where id = 1", {kartno});
        Road::row(r.pdks.pdksbaglanti(),
                  "insert into personel_kartlari (id, kartno, adi, soyadi) values (30, ?, 'A', 'B')", {kartno});
        const QSqlDatabase &session = noBackslashEscapesOn == u"main" ? r.f.datalar->baglanti() : r.pdks.pdksbaglanti();
        // Appending to @@sql_mode keeps the session's other flags while adding this one.
        Road::row(session, "set session sql_mode = concat(@@sql_mode, ',NO_BACKSLASH_ESCAPES')");

        const KesintiAktarimi aktarim(r.f.datalar->baglanti(), DeductionRun::of(r.f.datalar->roadSettings()), r.pdks, *r.f.ini, r.f.messages);
        const std::optional<KesintiAktarimi::Plan> plan =
            aktarim.check(KesintiAktarimi::Selection{{1}, {kartno}}, day, day);
        QVERIFY(plan);
        // Only an exact match of the card text yields the map from the card to PDKS id 30.
        QCOMPARE(plan->pdksIdOfCard, (QHash<QString, qlonglong>{{kartno, 30}}));
    }

    // The name read at a door is written into the movement row as a
    // literal, quoted the way the session reads literals.
    void nameReachesTheMovementLogAsStored_data()
    {
        QTest::addColumn<bool>("noBackslashEscapes");
        QTest::newRow("backslash escapes") << false;
        QTest::newRow("no backslash escapes") << true;
    }
    // Uses a LineFixture alone, since the door's movement log lives only in the main database.
    void nameReachesTheMovementLogAsStored()
    {
        QFETCH(bool, noBackslashEscapes);
        LineFixture f;
        const QString adi = QStringLiteral("a\\'b\"\\");
        const QString soyadi = QStringLiteral("%_;İı");
        Road::row(f.datalar->baglanti(), "update personel_kartlari set adi = ?, soyadi = ? where id = 1",
                  {adi, soyadi});
        if (noBackslashEscapes)
            Road::row(f.datalar->baglanti(), "set session sql_mode = concat(@@sql_mode, ',NO_BACKSLASH_ESCAPES')");

        // The card read must first be answered with the reply frame for these arguments before the
        // log row is inspected.
        QCOMPARE(f.card(1, 123456, QTime(9, 0)), Frame::reply(1, 1));
        // isim must hold first name, one space and surname exactly as stored, in either session
        // mode.
        QCOMPARE(f.scalar("select isim from hareketler").toString(), adi + u' ' + soyadi);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHostileText)
#include "tst_hostiletext.moc"
