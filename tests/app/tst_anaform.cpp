/*
 * Drives the main window of the application end to end. Each test builds an App, which seeds a
 * test database, writes the settings file and info page into a temporary directory, fixes the
 * clock and starts Program with a fake serial line. Tests then show the window and trigger
 * toolbar, menu and tray actions, looking each one up by its visible text. They answer modal
 * windows through whenModal timers, which must be scheduled before the call that opens the window.
 * They then check the scripted message answers, database counts and movement-list rows. Every step
 * on the fake line goes through onLine, and waits on the line use QTRY with long timeouts because
 * the line announces itself asynchronously.
 */
#include "app/anaform.h"
#include "app/frmsplash.h"
#include "app/messageboxes.h"
#include "app/movementlist.h"
#include "app/navigationbar.h"
#include "app/program.h"
#include "app/titles.h"
#include "base/runningerrors.h"
#include "data/datalar.h"
#include "deductions/ayrintiliraporform.h"
#include "deductions/deductionrun.h"
#include "deductions/gunlukdurumform.h"
#include "linefixture.h"
#include "pdks/personelesitle.h"
#include "personnel/bolumform.h"
#include "personnel/cardpage.h"
#include "personnel/personelform.h"
#include "rules/ayarlarform.h"
#include "rules/gunform.h"
#include "terminal/frames.h"
#include "terminal/kapiayarform.h"
#include "tools/araclarform.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The text before the bar is the box title and the text after it is the message, which is how the
// scripted messages record a question, as the "UYARI|…" strings below show. The title is empty
// here, matching the exit-question row of messageBoxTitles. The trailing space is part of the text
// and is compared exactly.
const QString exitQuestion = QStringLiteral("|Programdan çıkmak istediğinize emin misiniz? ");

// Places index.htm in a "root" subdirectory of dir, and infoPage expects the main window to show
// its text. A failed write aborts the whole run through qFatal rather than failing a single test.
void writeInfoPage(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkdir("root");
    QFile index(dir.filePath("root/index.htm"));
    if (!index.open(QIODevice::WriteOnly))
        qFatal("Cannot write index.htm");
    index.write("<html><body><p>Bilgi sayfası</p></body></html>");
}

// What Qt hands the window system as a window's title: the application's
// display name, once one is set, is appended; an empty title becomes the
// application's name.
QString windowSystemTitle(const QString &title)
{
    // applicationDisplayName falls back to applicationName while none is set. Renaming the
    // application for a moment therefore shows whether the display name follows the name or was
    // set on its own.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name + u'?');
    const bool displayNameSet = QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName();
    // The name is restored before the display name is read, so the rename never leaks out of this
    // helper.
    QCoreApplication::setApplicationName(name);
    const QString displayName = QGuiApplication::applicationDisplayName();
    // For example, with display name D set, the title "UYARI" becomes "UYARI — D", a title already
    // ending in D stays as it is, and an empty title becomes D. Without a display name, an empty
    // title becomes the application name.
    if (displayNameSet && !title.endsWith(displayName))
        return title.isEmpty() ? displayName : title + QStringLiteral(" — ") + displayName;
    return title.isEmpty() ? name : title;
}

// The application as main() puts it together, on a test database with one
// door (entry terminal 1, exit terminal 2), one person and two past visits,
// and with a fake line in place of the serial port.
struct App
{
    // Unreachable writes a settings file that points at port 1 on the local host, so the
    // connection fails, instead of the test database's own settings.
    enum Database { Connected, Unreachable };
    enum Page { WithInfoPage, WithoutInfoPage };

    // The rows are inserted before Program is built, so they are already present when it starts.
    // The settings string is extra ini text passed to writeIni, which lets tests inject
    // out-of-range values.
    explicit App(Database database = Connected, Page page = WithInfoPage, const QString &settings = {})
    {
        db.exec(
            "insert into cihazlar (id, cihazadi, cihazno, cihazadres) values (1, 'Giriş', 1, 17), (2, 'Çıkış', 2, 42)");
        db.exec("insert into kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) values (7, 'WC', 1, 2)");
        db.exec("insert into personel_kartlari (id, kartno, adi, soyadi) values (1, '0000123456', 'Ayşe', 'Kaya')");
        db.exec("insert into personel_giriscikis (personel_id, kartno, tarih) values "
                "(1, '0000123456', '2026-12-10'), (1, '0000123456', '2026-12-11')");
        if (database == Connected) {
            db.writeIni(dir, settings);
        } else {
            QFile ini(dir.filePath("nimbora.ini"));
            if (!ini.open(QIODevice::WriteOnly))
                qFatal("Cannot write nimbora.ini");
            ini.write("[login]\nserver=127.0.0.1\nport=1\n");
        }
        if (page == WithInfoPage)
            writeInfoPage(dir);
        // The clock is fixed before Program starts, which puts the seeded visits of 10 and 11
        // December in the past of 14 December at 9:00.
        clock.moment = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        // Program calls this factory when it opens the line. The lambda keeps only a raw pointer
        // in port while ownership passes to Program, so port stays null if the line is never
        // opened.
        program = std::make_unique<Program>(
            dir.path(), messages,
            [this] {
                auto made = std::make_unique<FakeSerialLine>();
                port = made.get();
                return made;
            },
            clock);
    }

    Tanaform &anaform() const { return program->anaform(); }

    // The line lives on the card road: a step on it runs there and is waited for.
    template<typename Step> void onLine(Step step) const
    {
        // BlockingQueuedConnection runs the step in the port object's thread and returns once it
        // has finished. This requires a non-null port that lives in another thread than the
        // caller, so these helpers only work once the line exists.
        QMetaObject::invokeMethod(port, step, Qt::BlockingQueuedConnection);
    }
    void feed(const QByteArray &burst) const
    {
        // burst is captured by reference, which works because the call blocks until the step has
        // run.
        onLine([&] { port->feed(burst); });
    }
    // The terminals heard their count: the line listens for cards.
    bool announced() const
    {
        bool heard = false;
        // Looks among the recorded writes for the terminal-count frame for two terminals, in the
        // text form hextotext gives it. Every write since the last forgetWrites counts.
        onLine([&] { heard = port->written.contains(hextotext(Frame::terminalCount(2))); });
        return heard;
    }
    void forgetWrites() const
    {
        // Clearing the writes lets a later announced() prove a fresh announcement rather than one
        // left over from an earlier show.
        onLine([&] { port->written.clear(); });
    }

    QAction *tool(const QString &text) const { return find(anaform().standardToolBar()->actions(), text); }
    QAction *menu(const QString &title) const { return find(anaform().menuBar()->actions(), title); }
    QAction *item(const QString &menuTitle, const QString &text) const
    {
        // Assumes the menu-bar action carries a submenu; menu() itself aborts if the title is
        // missing.
        return find(menu(menuTitle)->menu()->actions(), text);
    }
    QAction *tray(const QString &text) const { return find(anaform().trayIcon()->contextMenu()->actions(), text); }

    // Shows the main window and waits until the line announced the
    // terminals and listens for cards.
    void showAndWaitForTheLine() const
    {
        anaform().show();
        // Ten seconds, because the announcement is written asynchronously after the window shows.
        QTRY_VERIFY_WITH_TIMEOUT(announced(), 10000);
    }

    int movementsShown() const { return anaform().movementList()->model()->rowCount(); }

    // Matches the exact text, and the first action with that text wins. A missing action aborts
    // the run, so a changed caption fails loudly instead of handing back null.
    static QAction *find(const QList<QAction *> &actions, const QString &text)
    {
        for (QAction *action : actions) {
            if (action->text() == text)
                return action;
        }
        qFatal("No action '%s'", qPrintable(text));
    }

    TestDatabase db;
    QTemporaryDir dir;
    ScriptedMessages messages;
    FixedClock clock;
    FakeSerialLine *port = nullptr;
    // Declared last so it is destroyed first, while the database, directory, message script and
    // clock it was built on still exist.
    std::unique_ptr<Program> program;
};

// Whether a user meets widget as a control of its own: a button, a check
// box, a field or a drop-down the program made, not one of the parts Qt
// builds inside its own widgets.
bool isControl(const QWidget *widget)
{
    // Only buttons, line edits, combo boxes and spin boxes count as controls; labels and other
    // widgets are skipped.
    if (!qobject_cast<const QAbstractButton *>(widget) && !qobject_cast<const QLineEdit *>(widget)
        && !qobject_cast<const QComboBox *>(widget) && !qobject_cast<const QAbstractSpinBox *>(widget))
        return false;
    // Qt's own handles (a tool bar's or menu bar's overflow arrow, a table's
    // corner) have no caption to give; a tool box's section buttons do.
    const QString name = widget->objectName();
    if ((name.startsWith(QLatin1String("qt_")) && name != QLatin1String("qt_toolbox_toolboxbutton"))
        || QByteArray(widget->metaObject()->className()) == "QTableCornerButton")
        return false;
    // Anything nested inside a calendar, combo box, spin box or item view is an inner part of it,
    // such as a combo's line edit or a calendar's navigation buttons, so it is not asked for a
    // caption.
    for (const QWidget *part = widget->parentWidget(); part; part = part->parentWidget()) {
        if (qobject_cast<const QCalendarWidget *>(part) || qobject_cast<const QComboBox *>(part)
            || qobject_cast<const QAbstractSpinBox *>(part) || qobject_cast<const QAbstractItemView *>(part))
            return false;
    }
    return true;
}

// Builds a readable path from the top window down, such as "QDialog(title) >
// QPushButton(okButton)", so a failing check names the widget. Windows show their title and other
// widgets their object name.
QString whereIs(const QWidget *widget)
{
    QStringList path;
    for (const QWidget *part = widget; part; part = part->parentWidget())
        path.prepend(QString::fromLatin1(part->metaObject()->className()) + u'('
                     + (part->isWindow() ? part->windowTitle() : part->objectName()) + u')');
    return path.join(QStringLiteral(" > "));
}

// Answers the modal window that the next event loop shows with check(), then closes it.
void whenModal(std::function<void(QWidget *)> check)
{
    // A zero timer fires only once an event loop runs, here the modal loop started by the call
    // that opens the window. whenModal must therefore come before that call. A failing QVERIFY
    // inside returns only from the lambda, and the failure is still recorded.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        check(modal);
        // Closing ends the modal's event loop, so the call that opened it returns to the test.
        modal->close();
    });
}

} // namespace

// Each slot builds its own App, so tests share no program state, and each _data slot supplies rows
// to the slot of the same name.
class TestAnaform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Named as main() names it.
    void initTestCase() { Titles::nameApplication(); }

    // The two seeded visits start the visit table on row 0, and showing the window moves it to the
    // last row, 1. With the database reachable, the commands are enabled and the line opens and
    // announces its two terminals.
    void showStepWithTheDatabaseStartsTheLine()
    {
        App app;
        QCOMPARE(app.program->datalar()->giriscikistable()->currentRow(), 0);
        app.anaform().show();

        QCOMPARE(app.anaform().windowTitle(), QStringLiteral("Talvenor Nimbora Takip Sistemi 5.0"));
        QCOMPARE(app.anaform().programbasligi(), QStringLiteral("Talvenor Nimbora Takip Sistemi 5.0"));
        QCOMPARE(app.program->datalar()->giriscikistable()->currentRow(), 1);
        QVERIFY(app.anaform().navigationBar()->isVisible());
        QVERIFY(app.tool("Kapılar")->isEnabled());
        QVERIFY(app.menu("Ayarlar")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(app.announced(), 10000);
        app.onLine([&] { QVERIFY(app.port->isOpen()); });
        QVERIFY(app.messages.errors.isEmpty());
    }

    // A setting out of its range stays in the error status while the
    // program runs on the default.
    void settingOutOfRangeIsInTheErrorStatus()
    {
        // 5000 lies outside the 0 to 1440 range named in the recorded error, so the value falls
        // back to 20. Only the error status records it, and no message box appears.
        App app(App::Connected, App::WithInfoPage, QStringLiteral("[ayarlar]\nekcikissaat=5000"));
        QCOMPARE(app.program->datalar()->ekcikissaat(), 20);
        QCOMPARE(app.program->errors().count(), 1);
        QVERIFY2(app.program->errors().latest().contains("0 ile 1440"), qPrintable(app.program->errors().latest()));
        QVERIFY(app.messages.errors.isEmpty());
    }

    void showStepWithoutTheDatabaseLeavesOnlyTheWayOut()
    {
        // The settings point at port 1, so connecting fails during construction and an error
        // message appears before the window is even shown.
        App app(App::Unreachable);
        QVERIFY(!app.messages.errors.isEmpty());
        app.anaform().show();

        QVERIFY(!app.anaform().navigationBar()->isVisible());
        for (const char *text : {"Personel", "Ayarlar", "Kapılar", "Araçlar", "Raporlar"})
            QVERIFY2(!app.tool(text)->isEnabled(), text);
        for (const char *title : {"Ayarlar", "PDKS bağlantısı", "Tanım İşlemleri", "Raporlar", "Yardım"})
            QVERIFY2(!app.menu(title)->isEnabled(), title);
        QVERIFY(!app.item("Dosya", "Personel İşlemleri")->isEnabled());
        QVERIFY(app.tool("Çıkış")->isEnabled());
        QVERIFY(app.menu("Dosya")->isEnabled());
        QVERIFY(app.item("Dosya", "Programı Kapat")->isEnabled());
        // Gives a line that was going to start time to do so. The road never runs and the factory
        // is never called, so port stays null.
        QTest::qWait(600);
        QVERIFY(!app.program->road()->isRunning());
        QVERIFY(!app.port);
    }

    void infoPage_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("beside the program") << true;
        QTest::newRow("missing") << false;
    }

    void infoPage()
    {
        QFETCH(bool, present);
        App app(App::Connected, present ? App::WithInfoPage : App::WithoutInfoPage);
        QCOMPARE(app.anaform().infoPage()->toPlainText().contains("Bilgi sayfası"), present);
        // A missing page gives exactly one error, and its text begins with the directory path.
        QCOMPARE(app.messages.errors.size(), present ? 0 : 1);
        if (!present)
            QVERIFY(app.messages.errors.first().startsWith("Bilgi sayfası bulunamadı: " + app.dir.path()));
        // The info page is shown as plain display text that takes no selection or links.
        QCOMPARE(app.anaform().infoPage()->textInteractionFlags(), Qt::NoTextInteraction);
        // Start-up went on: the line is there.
        QVERIFY(app.program->kapiayarform());
    }

    // Windows are driven through what a screen reader hears: every button,
    // check box, field and tab of the program's windows answers to its
    // caption, a field through the label that is its buddy.
    void everyControlAnswersToItsCaption()
    {
        App app;
        app.anaform().show();
        QStringList unnamed;
        // allWidgets also covers the windows created at startup but not yet shown. Tabs are not
        // widgets, so tab bars are checked through the text of each tab.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (const auto *tabs = qobject_cast<QTabBar *>(widget)) {
                for (int tab = 0; tab < tabs->count(); ++tab)
                    if (tabs->tabText(tab).trimmed().isEmpty())
                        unnamed << whereIs(widget) + QStringLiteral(" tab ") + QString::number(tab);
                continue;
            }
            // A control hidden until it has something to say is named when
            // it shows.
            if (!isControl(widget) || widget->isHidden())
                continue;
            // For a field, Qt's accessible name comes from the label whose buddy it is, so an
            // unlabelled field shows up here.
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << whereIs(widget);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    void mainWindowChrome()
    {
        App app;
        Tanaform &anaform = app.anaform();
        anaform.show();
        // Waits for exposure so the frame geometry reflects what the window system placed.
        QVERIFY(QTest::qWaitForWindowExposed(&anaform));

        const Qt::WindowFlags flags = anaform.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes, together with the missing maximize button, keep the
        // window at one fixed size that fills the screen's available area.
        QCOMPARE(anaform.minimumSize(), anaform.maximumSize());
        QCOMPARE(anaform.frameGeometry(), anaform.screen()->availableGeometry());
        QCOMPARE(anaform.infoPage()->height(), 552);
        QVERIFY(anaform.movementList()->height() > 0);

        QStringList toolbar;
        // Separators are written as "|" so the expected string shows the toolbar's grouping.
        for (const QAction *action : anaform.standardToolBar()->actions())
            toolbar << (action->isSeparator() ? QStringLiteral("|") : action->text());
        QCOMPARE(toolbar.join(u' '), QStringLiteral("Personel | Ayarlar | Kapılar | Araçlar | Raporlar | Çıkış"));
    }

    void messageBoxTitles_data()
    {
        // box chooses which call raises the message; title is what the box carries, and shown is
        // what windowSystemTitle says reaches the window system.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("warning") << "warning"
                                 << "Grup boş bırakılamaz"
                                 << "UYARI"
                                 << "UYARI";
        QTest::newRow("error") << "error"
                               << "Bağlantı yok" << Titles::application << Titles::application;
        // The window system cannot show an empty title; Qt puts the application's name there.
        QTest::newRow("exit question") << "exit"
                                       << "Programdan çıkmak istediğinize emin misiniz? " << QString()
                                       << Titles::application;
    }

    void messageBoxTitles()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        writeInfoPage(dir);
        // A standalone window with the real MessageBoxes, rather than App, so a real QMessageBox
        // appears for whenModal to read.
        MessageBoxes boxes;
        Tanaform anaform(dir.path(), boxes);
        anaform.show();
        QString boxTitle;
        QString boxText;
        whenModal([&](QWidget *modal) {
            auto *message = qobject_cast<QMessageBox *>(modal);
            QVERIFY(message);
            boxTitle = message->windowTitle();
            boxText = message->text();
        });

        // Each call blocks in the box's own event loop until the whenModal timer closes it.
        if (box == "warning")
            boxes.warning("UYARI", text);
        else if (box == "error")
            boxes.error(text);
        else
            anaform.confirmExit();

        QCOMPARE(boxText, text);
        QCOMPARE(boxTitle, title);
        QCOMPARE(windowSystemTitle(boxTitle), shown);
    }

    void returnFromTheTrayRunsTheShowStepAgain()
    {
        App app;
        app.showAndWaitForTheLine();
        // Hiding the window and forgetting the writes means the check after "Göster" proves that
        // showing again announced the terminals anew.
        app.anaform().hide();
        app.forgetWrites();

        app.tray("Göster")->trigger();

        QVERIFY(app.anaform().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(app.announced(), 10000);
    }

    void exitConfirmation_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("yes");
        QTest::newRow("toolbar, No") << "Çıkış" << false;
        QTest::newRow("toolbar, Yes") << "Çıkış" << true;
        QTest::newRow("menu, Yes") << "Programı Kapat" << true;
        QTest::newRow("tray, Yes") << "Kapat" << true;
        // The offscreen platform has no tray, so closing may not just hide.
        QTest::newRow("close button, No") << "close" << false;
        QTest::newRow("close button, Yes") << "close" << true;
    }

    void exitConfirmation()
    {
        QFETCH(QString, way);
        QFETCH(bool, yes);
        App app;
        app.anaform().show();
        // The spy is created after show, so it counts only the finish that the exit itself causes.
        QSignalSpy finished(app.program.get(), &Program::finished);
        // Counts the server sessions open on the test database, so the effect of exiting on
        // connections can be checked.
        const QString connections =
            "select count(*) from information_schema.processlist where db = '" + app.db.name() + "'";
        const int before = app.db.scalar(connections).toInt();
        // The single scripted answer to the exit question.
        app.messages.answers = {yes};

        if (way == "Çıkış")
            app.tool(way)->trigger();
        else if (way == "Programı Kapat")
            app.item("Dosya", way)->trigger();
        else if (way == "Kapat")
            app.tray(way)->trigger();
        else
            app.anaform().close();

        // Every way of exiting asks exactly one question, with the same text.
        QCOMPARE(app.messages.questions, QStringList{exitQuestion});
        QCOMPARE(finished.size(), yes ? 1 : 0);
        // Yes frees the data and both windows; No keeps all three.
        QCOMPARE(app.program->datalar() == nullptr, yes);
        QCOMPARE(app.program->kapiayarform() == nullptr, yes);
        QCOMPARE(app.program->ayarlarform() == nullptr, yes);
        // The main window stays visible either way, because finishing Program does not hide it.
        QVERIFY(app.anaform().isVisible());
        // With Yes the session count drops to 1; with No it returns to the count taken before.
        QTRY_COMPARE_WITH_TIMEOUT(app.db.scalar(connections).toInt(), yes ? 1 : before, 10000);
    }

    // The window that starts a report or transfer run waits for it in an
    // event loop; "Kapat" in the tray menu comes through then and must not
    // free the window and the data the run was started from.
    void exitDuringARunIsRefusedUntilItEnds()
    {
        App app;
        app.anaform().show();
        app.messages.answers = {true};
        // Queued before the run starts, so the tray command arrives inside the run's event loop.
        QTimer::singleShot(0, &app.anaform(), [&] { app.tray("Kapat")->trigger(); });

        const Tdatalar &datalar = *app.program->datalar();
        // Runs the deduction for person 1 over December; the call returns only when the run ends.
        DeductionRun::of(datalar.roadSettings()).run({1}, QDate(2026, 12, 1), QDate(2026, 12, 31));

        // During the run, exit is refused with a warning and no exit question, and the data stays.
        QCOMPARE(app.messages.warnings,
                 QStringList{"UYARI|Bir hesaplama sürüyor. Program, hesaplama bittikten sonra kapatılabilir."});
        QVERIFY(app.messages.questions.isEmpty());
        QVERIFY(app.program->datalar());

        // The scripted Yes was never used, so once the run is over the same command asks, is
        // answered Yes and finishes at once.
        QSignalSpy finished(app.program.get(), &Program::finished);
        app.tray("Kapat")->trigger();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!app.program->datalar());
    }

    void closingWithATrayOnlyHides()
    {
        App app;
        // As on a desktop with a tray.
        app.anaform().trayIcon()->show();
        app.anaform().show();
        // With a tray showing, closing only hides the window: no question is asked and the data
        // stays.
        app.anaform().close();
        QVERIFY(!app.anaform().isVisible());
        QVERIFY(app.messages.questions.isEmpty());
        QVERIFY(app.program->datalar());
    }

    void reportCommandsOpenTheReportWindowInTheirMode_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        // The ReportKind value, as an int, that the report window must end in.
        QTest::addColumn<int>("raportipi");
        QTest::newRow("general report") << "menu"
                                        << "Genel Bazda Kesinti Raporu" << 2;
        QTest::newRow("detailed report") << "menu"
                                         << "Ayrıntılı Kesinti Raporu" << 1;
        QTest::newRow("personnel list") << "menu"
                                        << "Personel Listesi" << 3;
        QTest::newRow("split button") << "button"
                                      << "Genel Bazda Kesinti Raporu" << 2;
        QTest::newRow("split button's first item") << "button menu"
                                                   << "Genel Bazda Kesinti Raporu" << 2;
        QTest::newRow("split button's last item") << "button menu"
                                                  << "Personel Listesi" << 3;
    }

    void reportCommandsOpenTheReportWindowInTheirMode()
    {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(int, raportipi);
        App app;
        app.anaform().show();
        // Left on another report, so that only the command can set this one.
        app.program->ayrintiliraporform()->setKind(raportipi == 3 ? ReportKind::Ayrintili
                                                                  : ReportKind::PersonelListesi);
        QWidget *shown = nullptr;
        QString caption;
        whenModal([&](QWidget *modal) {
            shown = modal;
            caption = modal->windowTitle();
        });
        if (way == "menu") {
            app.item("Raporlar", text)->trigger();
        } else if (way == "button") {
            // Triggering the split button itself opens the general report, kind 2.
            app.tool("Raporlar")->trigger();
        } else {
            auto *button =
                qobject_cast<QToolButton *>(app.anaform().standardToolBar()->widgetForAction(app.tool("Raporlar")));
            QVERIFY(button && button->menu());
            App::find(button->menu()->actions(), text)->trigger();
        }
        QCOMPARE(shown, app.program->ayrintiliraporform());
        QCOMPARE(caption, text);
        QCOMPARE(int(app.program->ayrintiliraporform()->kind()), raportipi);
    }

    void dayStateOpensBesideTheMainWindow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "menu";
        QTest::newRow("navigation") << "navigation";
    }

    void dayStateOpensBesideTheMainWindow()
    {
        QFETCH(QString, way);
        App app;
        app.anaform().show();
        if (way == "menu") {
            // "Günlük Durum" is expected as the last item of the Raporlar menu.
            QAction *last = app.menu("Raporlar")->menu()->actions().last();
            QCOMPARE(last->text(), QStringLiteral("Günlük Durum"));
            last->trigger();
        } else {
            NavigationBar *bar = app.anaform().navigationBar();
            int group = 0;
            // Finds the navigation group whose item text is "Raporlar"; the QVERIFY below fails
            // the test if there is none.
            while (group < bar->count() && bar->itemText(group) != "Raporlar")
                ++group;
            QVERIFY(group < bar->count());
            const auto buttons = bar->widget(group)->findChildren<QToolButton *>();
            QCOMPARE(buttons.last()->text(), QStringLiteral("Günlük Durum"));
            buttons.last()->click();
        }
        // The day-state window opens non-modally, so no whenModal is needed and no modal widget is
        // active afterwards.
        QWidget *form = app.program->gunlukdurumform();
        QVERIFY(form->isVisible());
        QVERIFY(!form->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form->windowTitle(), QStringLiteral("Günlük Durum"));
    }

    void doorsButtonOpensTheTerminalWindowModally()
    {
        App app;
        app.anaform().show();
        QWidget *shown = nullptr;
        // The window opened by "Kapılar" must be the terminal window Program holds.
        whenModal([&](QWidget *modal) { shown = modal; });
        app.tool("Kapılar")->trigger();
        QCOMPARE(shown, app.program->kapiayarform());
    }

    void settingsOpenTheParameterWindowModally_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("toolbar") << "Ayarlar";
        QTest::newRow("menu") << "Parametre Ayarları";
    }

    void settingsOpenTheParameterWindowModally()
    {
        QFETCH(QString, way);
        App app;
        app.anaform().show();
        QWidget *shown = nullptr;
        QWidget *dayTypes = nullptr;
        whenModal([&](QWidget *modal) {
            shown = modal;
            // The inner timer is scheduled inside the outer one, before BitBtn3 opens the day-type
            // window modally. It fires in that window's loop and closes it, and then the outer
            // lambda closes the parameter window.
            whenModal([&](QWidget *inner) { dayTypes = inner; });
            if (auto *ayarlarform = qobject_cast<Tayarlarform *>(modal))
                ayarlarform->BitBtn3()->click();
        });
        if (way == "Ayarlar")
            app.tool(way)->trigger();
        else
            app.item("Ayarlar", way)->trigger();
        QCOMPARE(shown, app.program->ayarlarform());
        QCOMPARE(dayTypes, app.program->gunform());
    }

    void personnelCommandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("toolbar") << ""
                                 << "Personel"
                                 << "Personel İşlemleri";
        QTest::newRow("menu") << "Dosya"
                              << "Personel İşlemleri"
                              << "Personel İşlemleri";
        QTest::newRow("companies") << "Tanım İşlemleri"
                                   << "Şirket Tanımları"
                                   << "Şirket Kodları";
        QTest::newRow("departments") << "Tanım İşlemleri"
                                     << "Departman Tanımları"
                                     << "Departman Kodları";
        QTest::newRow("sections") << "Tanım İşlemleri"
                                  << "Bölüm Tanımları"
                                  << "Bölüm Kodları";
    }

    void personnelCommandsOpenTheirWindows()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, title);
        App app;
        app.anaform().show();
        QWidget *shown = nullptr;
        QString shownTitle;
        whenModal([&](QWidget *modal) {
            shown = modal;
            shownTitle = modal->windowTitle();
        });
        if (menu.isEmpty())
            app.tool(item)->trigger();
        else
            app.item(menu, item)->trigger();
        // The three definition rows share one window, told apart only by its title.
        QWidget *expected = title == "Personel İşlemleri" ? static_cast<QWidget *>(app.program->personelform())
                                                          : static_cast<QWidget *>(app.program->bolumform());
        QCOMPARE(shown, expected);
        QCOMPARE(shownTitle, title);
    }

    // The tools window stays open under the synchronisation, which reports
    // an unreachable PDKS server; the personnel window can run it too.
    void toolsWindowRunsTheSynchronisation()
    {
        App app;
        IniFile ini(app.dir.filePath("nimbora.ini"));
        // Points the synchronisation at port 1, so it fails and reports the connection message.
        QVERIFY(ini.write("personelesitle", "server", "127.0.0.1") && ini.write("personelesitle", "port", "1"));
        app.anaform().show();
        bool toolsStayed = false;
        whenModal([&](QWidget *modal) {
            auto *tools = qobject_cast<Taraclarform *>(modal);
            QVERIFY(tools);
            // The click runs inside the tools window's modal loop; once the synchronisation
            // returns, that window must still be shown.
            tools->BitBtn2()->click();
            toolsStayed = tools->isVisible();
        });
        app.tool("Araçlar")->trigger();
        QVERIFY(toolsStayed);
        QCOMPARE(app.messages.informs, QStringList{QStringLiteral("UYARI|") + PersonelEsitle::connectionMessage()});
        // The personnel window's own synchronisation button is enabled.
        QVERIFY(app.program->personelform()->card()->esitlebuton()->isEnabled());
    }

    void aboutBoxShowsTheProgramCaption()
    {
        App app;
        app.anaform().show();
        QString version;
        whenModal([&](QWidget *modal) {
            auto *about = qobject_cast<TfrmSplash *>(modal);
            QVERIFY(about);
            version = about->versionLabel()->text();
        });
        app.item("Yardım", "Hakkında")->trigger();
        QCOMPARE(version, QStringLiteral("Talvenor Nimbora Takip Sistemi 5.0"));
        // The help and update items are present but disabled.
        QVERIFY(!app.item("Yardım", "Yardım")->isEnabled());
        QVERIFY(!app.item("Yardım", "Güncelleme Modülü")->isEnabled());
    }

    void movementListFollowsEveryCardRead()
    {
        App app;
        app.showAndWaitForTheLine();
        QTableView *list = app.anaform().movementList();

        // The card number 123456 matches the seeded card "0000123456". The first argument selects
        // the terminal, and the second read, from terminal 2, shows up as "Çıkış".
        app.feed(cardFrame(1, 123456));
        QTRY_COMPARE(app.movementsShown(), 1);
        app.feed(cardFrame(2, 123456));
        QTRY_COMPARE(app.movementsShown(), 2);
        // The current row follows each new read down to the newest row.
        QCOMPARE(list->currentIndex().row(), 1);
        const QAbstractItemModel *model = list->model();
        const DataTable *log = app.program->datalar()->harekettable();
        QCOMPARE(model->index(1, log->fieldIndex("cihaz")).data().toString(), QStringLiteral("Çıkış"));
        QCOMPARE(model->index(1, log->fieldIndex("kapi")).data().toString(), QStringLiteral("WC"));
        // The door column's header differs from the field name "kapi".
        QCOMPARE(model->headerData(log->fieldIndex("kapi"), Qt::Horizontal).toString(), QStringLiteral("Tuvalet"));
    }

    void clearingTheLog_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the rows") << false;
        QTest::newRow("Yes empties the log") << true;
    }

    void clearingTheLog()
    {
        QFETCH(bool, yes);
        App app;
        app.showAndWaitForTheLine();
        app.feed(cardFrame(1, 123456));
        QTRY_COMPARE(app.movementsShown(), 1);
        // The single scripted answer to the clear question.
        app.messages.answers = {yes};

        // clearLog asks before deleting anything.
        app.anaform().movementList()->clearLog();

        QCOMPARE(app.messages.questions,
                 QStringList{"UYARI|Bu çalışmadaki hareket listesini temizlemek istediğinizden emin misiniz?"});
        // Yes deletes the rows in the hareketler table; No leaves them.
        QCOMPARE(app.db.scalar("select count(*) from hareketler").toInt(), yes ? 0 : 1);
        QCOMPARE(app.movementsShown(), yes ? 0 : 1);
        // Reads still append after clearing: 0 + 1 rows after Yes, 1 + 1 after No.
        app.feed(cardFrame(1, 123456));
        QTRY_COMPARE(app.movementsShown(), yes ? 1 : 2);
        QVERIFY(app.messages.errors.isEmpty());
    }
};

QTEST_MAIN(TestAnaform)
#include "tst_anaform.moc"
