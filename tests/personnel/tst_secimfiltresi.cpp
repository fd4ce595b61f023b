/*
 * Checks which persons the filter that kosullarikur builds from a PersonelSecimi lets through.
 * Each data row gives a card-number range and code lists. The test offers every fixture person to
 * the filter through a callback that looks up a field by name, and it compares the card numbers
 * accepted, in fixture order, with the expected list.
 */
#include "personnel/secimfiltresi.h"

#include <QHash>
#include <QTest>

// QTest::addColumn and QFETCH need PersonelSecimi registered as a metatype.
Q_DECLARE_METATYPE(PersonelSecimi)

namespace {

using Person = QHash<QString, QString>;

// Card numbers of different lengths, so that text and number order differ;
// the last person has no codes at all.
const QList<Person> persons{
    {{"kartno", "0000000009"}, {"hesap_kod", "1"}, {"sirket_kod", "1"}, {"departman_kod", "1"}},
    {{"kartno", "0000000010"}, {"hesap_kod", "3"}, {"sirket_kod", "2"}, {"departman_kod", "1"}, {"bolum_kod", "1"}},
    {{"kartno", "0000000011"}, {"hesap_kod", "2"}, {"sirket_kod", "1"}, {"departman_kod", "2"}},
    {{"kartno", "12"}},
};

} // namespace

class TestSecimFiltresi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passingPersons_data()
    {
        QTest::addColumn<PersonelSecimi>("secim");
        QTest::addColumn<QStringList>("passing");
        const auto secim = [](QString from, QString to, QString groups, QString companies, QString departments,
                              QString sections) {
            // The lambda takes the code lists as groups, companies, departments, sections, while
            // PersonelSecimi takes departments, companies, sections, groups, so the rows below can
            // list them in one fixed order.
            return PersonelSecimi{from, to, departments, companies, sections, groups};
        };
        // A row puts this value in every list it does not restrict; the "nothing chosen" row shows
        // that it lets every person through.
        const QString any = farketmez;
        QTest::newRow("nothing chosen") << secim("", "", any, any, any, any)
                                        << QStringList{"0000000009", "0000000010", "0000000011", "12"};
        QTest::newRow("range with both ends inside")
            << secim("0000000010", "12", any, any, any, any) << QStringList{"0000000010", "0000000011", "12"};
        // As text, "0000000009" to "0000000011" sort before "1" and "12" lies between "1" and "2",
        // so only "12" passes; compared as numbers, 9 to 11 would fall outside.
        QTest::newRow("range compared as text") << secim("1", "2", any, any, any, any) << QStringList{"12"};
        QTest::newRow("reversed range") << secim("0000000011", "0000000009", any, any, any, any) << QStringList{};
        // With no second end, every person passes; a range applies only when both ends are given.
        QTest::newRow("only the first end") << secim("0000000010", "", any, any, any, any)
                                            << QStringList{"0000000009", "0000000010", "0000000011", "12"};
        QTest::newRow("only the last end") << secim("", "0000000009", any, any, any, any)
                                           << QStringList{"0000000009", "0000000010", "0000000011", "12"};
        QTest::newRow("either of two groups")
            << secim("", "", "1,3", any, any, any) << QStringList{"0000000009", "0000000010"};
        QTest::newRow("company and department") << secim("", "", any, "1", "1", any) << QStringList{"0000000009"};
        QTest::newRow("range and group") << secim("0000000010", "12", "1,2", any, any, any)
                                         << QStringList{"0000000011"};
        // The first, third and fourth persons have no bolum_kod, so the lookup returns an empty
        // string, which does not match "1".
        QTest::newRow("a person without the code") << secim("", "", any, any, any, "1") << QStringList{"0000000010"};
    }
    void passingPersons()
    {
        QFETCH(PersonelSecimi, secim);
        QFETCH(QStringList, passing);
        const SecimFiltresi filter = kosullarikur(secim);
        QStringList found;
        for (const Person &person : persons) {
            // QHash::value returns an empty QString for a missing key, so the person "12" is seen
            // with every code empty.
            if (filter.accepts([&](const QString &field) { return person.value(field); }))
                found << person.value("kartno");
        }
        QCOMPARE(found, passing);
    }
};

QTEST_GUILESS_MAIN(TestSecimFiltresi)
#include "tst_secimfiltresi.moc"
