#include "personnel/personelsearch.h"

#include <QTest>

class TestPersonelSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("text");
        // card number, first name, surname
        QTest::addColumn<QStringList>("person");
        QTest::addColumn<bool>("listed");

        QTest::newRow("empty lists everyone") << "" << QStringList{"0000000001", "", ""} << true;
        QTest::newRow("first name, upper case typed") << "AY" << QStringList{"0000000001", "Ayşe", "Kaya"} << true;
        QTest::newRow("surname, lower case typed") << "ka" << QStringList{"0000000001", "Ayşe", "KAYA"} << true;
        QTest::newRow("card number") << "00001" << QStringList{"0000123456", "Ayşe", "Kaya"} << true;
        // "ya" is inside "Kaya" but is the start of none of the three fields.
        QTest::newRow("inside a name is not its start") << "ya" << QStringList{"0000000001", "Ayşe", "Kaya"} << false;
        // A text longer than the field cannot be its beginning.
        QTest::newRow("longer than the name") << "Kayalar" << QStringList{"0000000001", "Ayşe", "Kaya"} << false;
        QTest::newRow("dotless capital I is ı") << "IŞ" << QStringList{"0000000001", "Işık", "Demir"} << true;
        QTest::newRow("ı finds IŞIK") << "ış" << QStringList{"0000000001", "IŞIK", "Demir"} << true;
        QTest::newRow("dotted i is İ") << "iş" << QStringList{"0000000001", "Ali", "İşler"} << true;
        QTest::newRow("İ finds işler") << "İŞ" << QStringList{"0000000001", "Ali", "işler"} << true;
        QTest::newRow("I is not i") << "IS" << QStringList{"0000000001", "İsmail", "Demir"} << false;
        QTest::newRow("i is not ı") << "is" << QStringList{"0000000001", "Işık", "Demir"} << false;
        // Ş and Ç fold like any other Turkish capital.
        QTest::newRow("other Turkish capitals") << "ŞA" << QStringList{"0000000001", "Ali", "şahin"} << true;
        QTest::newRow("no field begins with it") << "Ç" << QStringList{"0000000001", "Ali", "Şahin"} << false;
        QTest::newRow("empty fields") << "a" << QStringList{"", "", ""} << false;
    }
    void matches()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, person);
        QFETCH(bool, listed);
        QCOMPARE(PersonelSearch(text).matches(person.at(0), person.at(1), person.at(2)), listed);
    }
};

QTEST_APPLESS_MAIN(TestPersonelSearch)
#include "tst_personelsearch.moc"
