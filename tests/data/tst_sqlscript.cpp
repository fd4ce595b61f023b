/*
 * Checks splitSqlScript, which cuts a script into statements at semicolons outside quotes and
 * comments, trims each one and drops the empty ones; each data row pairs a script with the
 * statements it must give.
 */
#include "data/sqlscript.h"

#include <QTest>

class TestSqlScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("two") << "truncate hareketler; delete from plan where grup_id=3"
                             << QStringList{"truncate hareketler", "delete from plan where grup_id=3"};
        // Blanks, empty statements between semicolons and the trailing newline all vanish.
        QTest::newRow("empty ones dropped") << " ; ;select 1;\n" << QStringList{"select 1"};
        QTest::newRow("semicolon in quotes") << R"(insert into grup (aciklama) values ('a;b'), ("c;d"))"
                                             << QStringList{R"(insert into grup (aciklama) values ('a;b'), ("c;d"))"};
        // A backslash-escaped quote and a doubled quote both keep the string open, so the
        // semicolons inside stay in the statements.
        QTest::newRow("escaped quote") << R"(select 'it\'s;'; select 'x''y;')"
                                       << QStringList{R"(select 'it\'s;')", R"(select 'x''y;')"};
        QTest::newRow("comments left out")
            << "-- baş; yorum\nselect 1; # son; yorum\n/* a; b */select 2" << QStringList{"select 1", "select 2"};
        // Two dashes followed by a digit are minus minus, not a comment, and stay in the text.
        QTest::newRow("double dash without blank is arithmetic") << "select 3--1" << QStringList{"select 3--1"};
    }
    void split()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(splitSqlScript(script), statements);
    }
};

QTEST_GUILESS_MAIN(TestSqlScript)
#include "tst_sqlscript.moc"
