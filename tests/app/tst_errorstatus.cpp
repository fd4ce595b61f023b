/*
 * Checks ErrorStatus, a widget that follows a RunningErrors. It stays hidden until something is
 * reported, then shows an error count or the standing warning, puts the latest error and the
 * warning in its tooltip and in the tray's, and opens a non-modal ErrorWindow when clicked. The
 * window's values are read through the accessible names of its labels, and the fixed clock lets
 * the time field be compared exactly.
 */
#include "app/errorstatus.h"
#include "app/titles.h"
#include "base/runningerrors.h"
#include "fixedclock.h"

#include <QLabel>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

// Returns the text of the label whose accessible name is the caption, or a marker naming the
// caption. A missing field then fails the comparison with a readable message instead of a null
// access.
QString field(const ErrorWindow &window, const QString &caption)
{
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->accessibleName() == caption)
            return label->text();
    }
    return QStringLiteral("<no field %1>").arg(caption);
}

} // namespace

class TestErrorStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A settings file others may read is named until the program ends, beside
    // the errors that come and go.
    void aStandingWarningOutlivesTheErrors()
    {
        RunningErrors errors;
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));
        QSystemTrayIcon tray;
        QWidget window;
        // Parented to window, the status is deleted with it.
        auto *status = new ErrorStatus(errors, clock, tray, &window);
        window.show();
        const QString warning = QStringLiteral("Ayar dosyasını başka kullanıcılar da okuyabiliyor: /x/nimbora.ini. "
                                               "Yalnız sahibinin okuması için: chmod 600 /x/nimbora.ini");
        errors.warnStanding(warning);
        QVERIFY(status->isVisible());
        // With only a standing warning, the status shows and names the warning rather than a
        // count.
        QCOMPARE(status->text(), QStringLiteral("Kurulum uyarısı"));
        QCOMPARE(status->toolTip(), warning);

        errors.report(QStringLiteral("Lost connection to server"));
        QCOMPARE(status->text(), QStringLiteral("Hatalar: 1"));
        // The latest error comes first in the tooltip, and the standing warning follows it.
        QCOMPARE(status->toolTip(), QStringLiteral("Lost connection to server\n") + warning);
        QTest::mouseClick(status, Qt::LeftButton);
        QCOMPARE(field(*status->errorWindow(), "Kurulum uyarısı:"), warning);
    }

    void errorsShowWithoutBlocking()
    {
        RunningErrors errors;
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));
        QSystemTrayIcon tray;
        tray.setToolTip(Titles::application);
        QWidget window;
        auto *status = new ErrorStatus(errors, clock, tray, &window);
        window.show();
        // The status stays hidden while nothing has been reported.
        QVERIFY(!status->isVisible());

        errors.report(QStringLiteral("Veritabanı bağlantısı koptu"));
        errors.report(QStringLiteral("Lost connection to server"));
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Hatalar: 2"));
        QCOMPARE(status->accessibleName(), status->text());
        // The tray keeps its title on the first line and adds only the latest error.
        QCOMPARE(tray.toolTip(), Titles::application + u'\n' + QStringLiteral("Lost connection to server"));

        QTest::mouseClick(status, Qt::LeftButton);
        ErrorWindow &shown = *status->errorWindow();
        QVERIFY(shown.isVisible());
        QVERIFY(!shown.isModal());
        QCOMPARE(field(shown, "Son durum:"), QStringLiteral("Lost connection to server"));
        QCOMPARE(field(shown, "Zaman:"), QStringLiteral("14.12.2026 09:30:05"));
        QCOMPARE(field(shown, "Hata sayısı:"), QStringLiteral("2"));

        // A dropped read counts in the open window and keeps the moment of the latest text.
        clock.moment = clock.moment.addSecs(60);
        errors.dropRead();
        QCOMPARE(field(shown, "Cevapsız okuma sayısı:"), QStringLiteral("1"));
        QCOMPARE(field(shown, "Zaman:"), QStringLiteral("14.12.2026 09:30:05"));
        // Line drops also count without moving the time.
        errors.dropBytes(7904);
        errors.dropFrames(2);
        QCOMPARE(field(shown, "Hatta atılan bayt sayısı:"), QStringLiteral("7904"));
        QCOMPARE(field(shown, "Hatta atılan çerçeve sayısı:"), QStringLiteral("2"));
        QCOMPARE(field(shown, "Zaman:"), QStringLiteral("14.12.2026 09:30:05"));

        errors.notice(QStringLiteral("Veritabanı bağlantısı yeniden kuruldu."));
        QCOMPARE(field(shown, "Son durum:"), QStringLiteral("Veritabanı bağlantısı yeniden kuruldu."));
        // A notice replaces the latest text and takes the clock's moment, one minute after the
        // errors.
        QCOMPARE(field(shown, "Zaman:"), QStringLiteral("14.12.2026 09:31:05"));
        // Notices do not add to the error count.
        QCOMPARE(status->text(), QStringLiteral("Hatalar: 2"));
    }
};

QTEST_MAIN(TestErrorStatus)
#include "tst_errorstatus.moc"
