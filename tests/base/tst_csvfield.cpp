/*
 * Checks the two steps of writing a text cell to CSV: inertCell puts an apostrophe in front of
 * text a spreadsheet could take as a formula, and csvField then quotes the result where CSV needs
 * it. Text starting with =, +, -, @, a tab or a carriage return is marked, unless the whole text
 * is a signed number. A field is quoted when it contains a comma, a double quote, a carriage
 * return or a line feed, with inner quotes doubled.
 */
#include "base/csvfield.h"

#include <QTest>

class TestCsvField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void field_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inert");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain name") << "Ayşe"
                                    << "Ayşe"
                                    << "Ayşe";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // The mark comes first and the quoting second, so the apostrophe ends up inside the quotes
        // and every inner quote is doubled.
        QTest::newRow("formula") << "=HYPERLINK(\"http://x\",\"A\")"
                                 << "'=HYPERLINK(\"http://x\",\"A\")"
                                 << "\"'=HYPERLINK(\"\"http://x\"\",\"\"A\"\")\"";
        QTest::newRow("plus") << "+1+cmd"
                              << "'+1+cmd"
                              << "'+1+cmd";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)"
                            << "'@SUM(A1)";
        // A tab is marked but needs no quoting.
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1"
                             << "'\t=1";
        // The carriage return both triggers the mark and forces quotes.
        QTest::newRow("carriage return first") << "\r=1"
                                               << "'\r=1"
                                               << "\"'\r=1\"";
        QTest::newRow("bare carriage return inside") << "Ali\rVeli"
                                                     << "Ali\rVeli"
                                                     << "\"Ali\rVeli\"";
        // A whole signed number stays as it is, so numbers still read as numbers.
        QTest::newRow("negative number") << "-12"
                                         << "-12"
                                         << "-12";
        QTest::newRow("signed decimal") << "+3.40"
                                        << "+3.40"
                                        << "+3.40";
        // A decimal comma still counts as a number, so the text is not marked, but the comma makes
        // the field quoted.
        QTest::newRow("decimal comma") << "-0,5"
                                       << "-0,5"
                                       << "\"-0,5\"";
        // Text after the number makes it no longer a number, so the mark comes back.
        QTest::newRow("number then text") << "-5 YTL"
                                          << "'-5 YTL"
                                          << "'-5 YTL";
        // Only the first character decides; a sign later in the text is left alone.
        QTest::newRow("formula sign later") << "A=B"
                                            << "A=B"
                                            << "A=B";
        QTest::newRow("comma and quote") << "Işık, \"Jr\""
                                         << "Işık, \"Jr\""
                                         << "\"Işık, \"\"Jr\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "a\nb"
                                   << "\"a\nb\"";
    }
    void field()
    {
        QFETCH(QString, text);
        QFETCH(QString, inert);
        QFETCH(QString, field);
        QCOMPARE(inertCell(text), inert);
        QCOMPARE(csvField(text), field);
    }
};

QTEST_APPLESS_MAIN(TestCsvField)
#include "tst_csvfield.moc"
