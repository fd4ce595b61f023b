/*
 * Checks TfrmSplash: a 574 by 290 window centred on its screen with a bold version label. Its
 * composed image lays the about picture over the window colour, with a shadow below. That image is
 * freed once another window is active, and a click anywhere closes the window as a dialog.
 */
#include "app/aboutpictures.h"
#include "app/frmsplash.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

class TestFrmSplash : public QObject
{
    Q_OBJECT

private:
    // The window colour stands in for the plain screen under the picture.
    static QColor plain(const QWidget &w) { return w.palette().color(QPalette::Window); }

private Q_SLOTS:
    void showsCentredWithTheVersionLine()
    {
        TfrmSplash splash(QStringLiteral("Talvenor Nimbora Takip Sistemi 5.0"));
        splash.show();
        const QRect screen = splash.screen()->geometry();
        QCOMPARE(splash.size(), QSize(574, 290));
        // Centring uses integer division: on a 1920 by 1080 screen at the origin, (1920 - 574) / 2
        // = 673 and (1080 - 290) / 2 = 395.
        QCOMPARE(splash.pos(),
                 QPoint(screen.x() + (screen.width() - 574) / 2, screen.y() + (screen.height() - 290) / 2));
        QLabel *version = splash.versionLabel();
        QCOMPARE(version->text(), QStringLiteral("Talvenor Nimbora Takip Sistemi 5.0"));
        QCOMPARE(version->geometry(), QRect(24, 191, 529, 17));
        QVERIFY(version->font().bold());
        QCOMPARE(version->font().pointSize(), 8);
    }

    void pictureLiesOverAPlainScreen()
    {
        TfrmSplash splash({});
        splash.show();
        const QImage &composed = splash.composed();
        QCOMPARE(composed.size(), QSize(574, 290));
        QCOMPARE(composed.pixelColor(0, 0), plain(splash));
        QCOMPARE(composed.pixelColor(300, 60), AboutPictures::about().pixelColor(300, 60));
        // The shadow darkens the ground below the card.
        QVERIFY(composed.pixelColor(300, 283).value() < plain(splash).value());
    }

    void losingActivationReleasesThePicture()
    {
        TfrmSplash splash({});
        splash.show();
        QVERIFY(!splash.composed().isNull());
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(splash.composed().isNull(), 10000);
        // releasePicture runs again on a picture already released; the grab then shows the plain
        // colour.
        splash.releasePicture();
        QCOMPARE(splash.grab().toImage().pixelColor(2, 2), plain(splash));
    }

    void clickAnywhereClosesTheAboutBox()
    {
        TfrmSplash about({});
        QSignalSpy rejected(&about, &QDialog::rejected);
        about.open();
        // A click well inside the dialog rejects it exactly once and hides it.
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(500, 40));
        QCOMPARE(rejected.size(), 1);
        QVERIFY(!about.isVisible());
    }
};

QTEST_MAIN(TestFrmSplash)
#include "tst_frmsplash.moc"
