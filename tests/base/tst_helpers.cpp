/*
 * Checks the small text and number helpers: fixed-width digit text for card numbers, clock and
 * duration text from minutes, SQL date text, tokens of a delimited string, and a strict
 * text-to-int conversion. Widths, wrapping and clamping are pinned down at their edges, and
 * durationText is checked to round-trip through minutesOf.
 */
#include "base/helpers.h"

#include <QTest>

#include <algorithm>

class TestHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sayimetni_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // sayimetni pads with zeros on the left and keeps only the rightmost width characters.
        QTest::newRow("card text") << 10 << 123456.0 << "0000123456";
        QTest::newRow("cut to the rightmost digits") << 4 << 123456.0 << "3456";
        // The sign counts as a character, and the zeros go to its left like padding for a digit.
        QTest::newRow("negative keeps its sign inside") << 10 << -5.0 << "00000000-5";
        // -7.9 is cut to -7, which is two characters and is padded to 0-7.
        QTest::newRow("fraction dropped toward zero") << 3 << -7.9 << "0-7";
        QTest::newRow("largest card number") << 10 << 2147483647.0 << "2147483647";
        // -2147483648 is eleven characters with its sign, so keeping the rightmost ten drops the
        // sign and leaves 2147483648.
        QTest::newRow("smallest card number") << 10 << -2147483648.0 << "2147483648";
        QTest::newRow("zero") << 10 << 0.0 << "0000000000";
    }
    void sayimetni()
    {
        QFETCH(int, width);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(::sayimetni(width, value), expected);
    }

    void saatmetni_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        // Seconds and milliseconds are dropped and written as 00.
        QTest::newRow("seconds dropped") << QTime(9, 36, 59) << "09:36:00";
        QTest::newRow("midnight") << QTime(0, 0) << "00:00:00";
        QTest::newRow("last minute") << QTime(23, 59, 59, 999) << "23:59:00";
        QTest::newRow("afternoon") << QTime(14, 7, 52) << "14:07:00";
    }
    void saatmetni()
    {
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        QCOMPARE(::saatmetni(time), expected);
    }

    void clockTextKeepsOnlyThePartBelowOneDay_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("within the day") << 12 * 60 + 5 << "12:05:00";
        // clockText wraps into one day: 1450 minutes gives 00:10, and -10 becomes 1430 minutes,
        // 23:50.
        QTest::newRow("past midnight") << 24 * 60 + 10 << "00:10:00";
        QTest::newRow("before midnight") << -10 << "23:50:00";
    }
    void clockTextKeepsOnlyThePartBelowOneDay()
    {
        QFETCH(int, minutes);
        QFETCH(QString, expected);
        QCOMPARE(clockText(minutes), expected);
    }

    void durationTextKeepsEveryHour_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("within the day") << 17 << "00:17:00";
        QTest::newRow("past a day") << 25 * 60 + 10 << "25:10:00";
        // The largest duration shown is 838:59; 900 hours clamp to it, and negative minutes clamp
        // to zero.
        QTest::newRow("hundreds of hours") << 838 * 60 + 59 << "838:59:00";
        QTest::newRow("beyond a TIME column") << 900 * 60 << "838:59:00";
        QTest::newRow("below zero") << -10 << "00:00:00";
    }
    void durationTextKeepsEveryHour()
    {
        QFETCH(int, minutes);
        QFETCH(QString, expected);
        QCOMPARE(durationText(minutes), expected);
        // minutesOf reads the text back to the clamped value; with the rows above, this pins
        // timeColumnMinutes at 838 * 60 + 59 = 50339.
        QCOMPARE(minutesOf(expected), std::clamp(minutes, 0, timeColumnMinutes));
    }

    void minutesOfDayDropsSeconds() { QCOMPARE(minutesOfDay(QTime(14, 24, 59)), 14 * 60 + 24); }

    void sqlDateHasNoZeroPadding()
    {
        // Month and day are written without leading zeros.
        QCOMPARE(SqlDate(QDate(2007, 3, 5)), QStringLiteral("2007-3-5"));
        QCOMPARE(SqlDate(QDate(2026, 12, 31)), QStringLiteral("2026-12-31"));
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("count");
        QTest::newRow("first") << "3,5,7" << 0 << "3" << 3;
        QTest::newRow("last") << "3,5,7" << 2 << "7" << 3;
        // An index past the last token or below zero gives empty text.
        QTest::newRow("out of range") << "3,5,7" << 3 << "" << 3;
        QTest::newRow("negative index") << "3,5,7" << -1 << "" << 3;
        // Empty fields between delimiters still count, so 3,,7 has three tokens.
        QTest::newRow("empty field kept") << "3,,7" << 1 << "" << 3;
        QTest::newRow("no delimiter") << "Üretim" << 0 << "Üretim" << 1;
        // Empty text has no tokens at all, while text without a delimiter is one token.
        QTest::newRow("empty text") << "" << 0 << "" << 0;
    }
    void tokens()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, token);
        QFETCH(int, count);
        QCOMPARE(GetToken(text, QStringLiteral(","), n), token);
        QCOMPARE(TokenCount(text, QStringLiteral(",")), count);
    }

    void toInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "20" << true << 20;
        // Blanks around the number are accepted; fractions, words, empty text and values past the
        // int range give no value.
        QTest::newRow("blanks around") << " 15 " << true << 15;
        QTest::newRow("negative") << "-3" << true << -3;
        QTest::newRow("word") << "yirmi" << false << 0;
        QTest::newRow("fraction") << "2.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("too large") << "99999999999" << false << 0;
    }
    void toInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::optional<int> result = ::toInteger(text);
        QCOMPARE(result.has_value(), valid);
        // The value is compared only when there is one.
        if (valid)
            QCOMPARE(*result, value);
    }
};

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
