/*
 * Checks quotedList, which turns strings into a parenthesised SQL list quoted through the
 * connection's driver, and idList, which builds the list for numeric ids, against a live database
 * from TestDatabase. initTestCase opens one named connection and fills personel_kartlari with
 * awkward card texts plus decoys such as "45", "123" and "O" that would be matched if a quote or
 * backslash in a stored text were lost. cleanupTestCase closes and removes that connection before
 * TestDatabase is dropped. form checks the exact text built, idsMatchExactlyTheirRows runs idList
 * inside an IN clause, and storedTextsComeBackExactly reads the awkward texts back under two
 * sql_mode settings.
 */
#include "data/quotedlist.h"
#include "testdatabase.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <optional>

namespace {
// Name of the single connection every slot reaches through connection().
const QString connectionName = QStringLiteral("quoted");
// Each text holds a double quote, a backslash, a single quote or a non-ASCII letter;
// storedTextsComeBackExactly expects exactly these back, in this order.
const QStringList storedTexts{"12\"3", "4\\5", "O'Nei", "\\'", "\\\"", "Işık"};
} // namespace

class TestQuotedList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // TestDatabase is built first so its settings can be applied to the new connection.
        m_db.emplace();
        QSqlDatabase connection = QSqlDatabase::addDatabase("QMYSQL", connectionName);
        m_db->settings().applyTo(connection);
        QVERIFY(connection.open());
        QSqlQuery insert(connection);
        QVERIFY(insert.prepare("insert into personel_kartlari (kartno) values (?)"));
        // The decoys are inserted after the awkward texts, so ordering by id puts the awkward
        // texts first.
        for (const QString &text : storedTexts + QStringList{"45", "123", "4", "5", "O"}) {
            insert.addBindValue(text);
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
    }

    void cleanupTestCase()
    {
        // The handle is a temporary, so no QSqlDatabase copy is alive when removeDatabase runs;
        // false keeps the lookup from opening it again.
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
        m_db.reset();
    }

    void form_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        // An empty set still gives valid SQL: a list holding one empty string.
        QTest::newRow("empty set") << QStringList() << "(\"\")";
        // Ids are quoted as strings even when numeric, with single quotes and no blank after a
        // comma.
        QTest::newRow("one id") << QStringList{"7"} << "('7')";
        QTest::newRow("ids without blanks") << QStringList{"7", "12", "3"} << "('7','12','3')";
    }
    void form()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        QCOMPARE(quotedList(*connection().driver(), values), expected);
    }

    // An empty set must match no row, not the rows whose id reads as 0.
    void idsMatchExactlyTheirRows_data()
    {
        QTest::addColumn<QList<qlonglong>>("ids");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QList<qlonglong>{} << "";
        // Ids given out of order come back sorted because group_concat orders by id; 0 and 2 must
        // not appear.
        QTest::newRow("some") << QList<qlonglong>{3, 1} << "1,3";
    }
    void idsMatchExactlyTheirRows()
    {
        QFETCH(QList<qlonglong>, ids);
        QFETCH(QString, expected);
        QSqlQuery query(connection());
        // A temporary table lives only for this session and is dropped at the end, so each data
        // row starts from the same four ids 0 to 3.
        QVERIFY(query.exec("create temporary table ids (id bigint) select 0 id union select 1 union select 2 "
                           "union select 3"));
        QVERIFY2(query.exec("select group_concat(id order by id) from ids where id in " + idList(ids)),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        // group_concat over no rows gives NULL, which toString turns into the empty string that
        // the "none" row expects.
        QCOMPARE(query.value(0).toString(), expected);
        QVERIFY(query.exec("drop temporary table ids"));
    }

    void storedTextsComeBackExactly_data()
    {
        QTest::addColumn<QString>("sqlMode");
        // DEFAULT returns the session to the server's global mode.
        QTest::newRow("server's default mode") << "DEFAULT";
        // Keeps the current modes and adds NO_BACKSLASH_ESCAPES, under which a backslash in a
        // string literal is an ordinary character; the same list must match in both modes.
        QTest::newRow("backslash is no escape") << "concat(@@sql_mode, ',NO_BACKSLASH_ESCAPES')";
    }
    void storedTextsComeBackExactly()
    {
        QFETCH(QString, sqlMode);
        QSqlQuery query(connection());
        QVERIFY(query.exec("set session sql_mode = " + sqlMode));
        // The list is built after sql_mode is changed, on the same connection that runs the query.
        const QString list = quotedList(*connection().driver(), storedTexts);
        QVERIFY2(query.exec("select kartno from personel_kartlari where kartno in " + list + " order by id"),
                 qPrintable(query.lastError().text()));
        QStringList found;
        while (query.next())
            found << query.value(0).toString();
        // Only the stored texts may come back, never a decoy, and in the order they were inserted.
        QCOMPARE(found, storedTexts);
    }

private:
    // Looks up the connection opened in initTestCase without trying to open it again.
    static QSqlDatabase connection() { return QSqlDatabase::database(connectionName, false); }

    std::optional<TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestQuotedList)
#include "tst_quotedlist.moc"
