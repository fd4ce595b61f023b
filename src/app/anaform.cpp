/*
 * This is the program's main window, which fills the screen's work area. Menus, toolbar and
 * navigation bar are all built from actions that m_commands makes, so one command appears in
 * several places. Actions that need the database are gathered in m_needDatabase. anaformShow
 * switches them off when there is no connection, and databaseArrived switches them back on. The
 * constructor builds everything, then attach supplies the data and the card road, and showErrors
 * adds the error status, which uses the tray built in the constructor. Every way out (menu,
 * toolbar, tray, closing without a tray) goes through confirmExit, which emits exitConfirmed.
 */
#include "app/anaform.h"

#include "app/appicon.h"
#include "app/errorstatus.h"
#include "app/frmsplash.h"
#include "app/movementlist.h"
#include "app/navigationbar.h"
#include "app/titles.h"
#include "base/filelocations.h"
#include "base/longrun.h"
#include "base/messages.h"
#include "data/datalar.h"
#include "terminal/cardroad.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {
// Every toolbar button is set to this fixed width, so all of them are the same width.
constexpr int toolButtonWidth = 70;
// This is the starting height of the information page in the right-hand splitter; the movement
// list takes the rest.
constexpr int infoPageHeight = 552;
constexpr int splitterWidth = 8;
// A title bar with the system menu (close included) and minimise, no maximise.
constexpr Qt::WindowFlags chrome = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
} // namespace

// m_ayardosyasi is built from the already absolute m_kurulumklasoru. This relies on
// m_kurulumklasoru being declared before m_ayardosyasi.
Tanaform::Tanaform(const QString &kurulumklasoru, Messages &messages, QWidget *parent)
    : QMainWindow(parent, chrome)
    , m_messages(messages)
    , m_kurulumklasoru(QDir(kurulumklasoru).absolutePath())
    , m_ayardosyasi(FileLocations::settingsFile(m_kurulumklasoru))
    , m_programbasligi(Titles::programbasligi)
{
    setWindowTitle(m_programbasligi);
    setWindowIcon(applicationIcon());

    // The about entry opens the splash window as a modal dialog.
    m_commands.setOpener(Command::Hakkinda, [this] {
        TfrmSplash about(m_programbasligi, this);
        about.exec();
    });
    // Exit from the menu or the toolbar asks first, just like the tray and closing the window.
    m_commands.setOpener(Command::Cikis, [this] { confirmExit(); });

    buildMenus();
    buildToolBar();

    m_navigation = new NavigationBar(this);
    buildNavigation();
    m_infoPage = new QTextBrowser(this);
    m_infoPage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_infoPage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_infoPage->setTextInteractionFlags(Qt::NoTextInteraction);
    m_infoPage->setFrameShape(QFrame::NoFrame);
    m_movements = new MovementList(messages, this);

    auto *right = new QSplitter(Qt::Vertical, this);
    right->setHandleWidth(splitterWidth);
    right->addWidget(m_infoPage);
    right->addWidget(m_movements);
    right->setStretchFactor(1, 1);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setHandleWidth(splitterWidth);
    split->addWidget(m_navigation);
    split->addWidget(right);
    // The navigation side may be collapsed, but the information and movement side always stays
    // visible.
    split->setCollapsible(0, true);
    split->setCollapsible(1, false);
    split->setStretchFactor(1, 1);
    // The stretching side takes whatever the fixed one leaves.
    split->setSizes({NavigationBar::preferredWidth, 1});
    right->setSizes({infoPageHeight, 1});
    setCentralWidget(split);
    // At this point the window has no native handle yet, so it is fitted without a frame.
    // showEvent and moveEvent fit it again once the frame is known.
    fillWorkArea();

    // The tray must exist before showErrors and closeEvent use m_tray.
    buildTray();
    loadInfoPage();
}

void Tanaform::buildMenus()
{
    const auto addMenu = [this](const QString &title, const QList<QAction *> &items) {
        QMenu *menu = menuBar()->addMenu(title);
        menu->setToolTipsVisible(true);
        menu->addActions(items);
        return menu;
    };
    const auto item = [this](Command command, const QString &text) { return m_commands.action(command, text, this); };

    QAction *personel = item(Command::PersonelIslemleri, QStringLiteral("Personel İşlemleri"));
    QMenu *dosya = addMenu(QStringLiteral("Dosya"), {personel});
    dosya->addSeparator();
    dosya->addAction(item(Command::Cikis, QStringLiteral("Programı Kapat")));
    QMenu *ayarlar = addMenu(QStringLiteral("Ayarlar"),
                             {item(Command::KapiAyarlari, QStringLiteral("Kapı Ayarları")),
                              item(Command::ParametreAyarlari, QStringLiteral("Parametre Ayarları")),
                              item(Command::ProgramAyarlari, QStringLiteral("Program Ayarları"))});
    QMenu *pdks = addMenu(QStringLiteral("PDKS bağlantısı"),
                          {item(Command::KesintiAktar, QStringLiteral("Kesintileri PDKS'ye Aktar")),
                           item(Command::PersonelEsitle, QStringLiteral("Personelleri Eşitle"))});
    QMenu *tanim = addMenu(QStringLiteral("Tanım İşlemleri"),
                           {item(Command::SirketTanimlari, QStringLiteral("Şirket Tanımları")),
                            item(Command::DepartmanTanimlari, QStringLiteral("Departman Tanımları")),
                            item(Command::BolumTanimlari, QStringLiteral("Bölüm Tanımları"))});
    QMenu *raporlar = addMenu(QStringLiteral("Raporlar"),
                              {item(Command::GenelRapor, QStringLiteral("Genel Bazda Kesinti Raporu")),
                               item(Command::AyrintiliRapor, QStringLiteral("Ayrıntılı Kesinti Raporu")),
                               item(Command::PersonelListesi, QStringLiteral("Personel Listesi")),
                               item(Command::GunlukDurum, QStringLiteral("Günlük Durum"))});
    QMenu *yardim = menuBar()->addMenu(QStringLiteral("Yardım"));
    // These two entries have no command and are added disabled.
    for (const QString &never : {QStringLiteral("Yardım"), QStringLiteral("Güncelleme Modülü")})
        yardim->addAction(never)->setEnabled(false);
    yardim->addSeparator();
    yardim->addAction(item(Command::Hakkinda, QStringLiteral("Hakkında")));

    // Every menu except Dosya goes into the list as a whole, through its menu action. Dosya is
    // left out, so "Programı Kapat" stays reachable without a database.
    m_needDatabase << personel;
    for (QMenu *menu : {ayarlar, pdks, tanim, raporlar, yardim})
        m_needDatabase << menu->menuAction();
}

void Tanaform::buildToolBar()
{
    m_toolbar = addToolBar(QStringLiteral("Standart"));
    m_toolbar->setObjectName(QStringLiteral("Standart"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const auto button = [this](Command command, const QString &text, QStyle::StandardPixmap icon) {
        QAction *action = m_commands.action(command, text, this);
        action->setIcon(style()->standardIcon(icon));
        // Every button after the first begins a group of its own.
        if (!m_toolbar->actions().isEmpty())
            m_toolbar->addSeparator();
        m_toolbar->addAction(action);
        m_toolbar->widgetForAction(action)->setFixedWidth(toolButtonWidth);
        return action;
    };
    // The exit button is left out of the list, so leaving the program is always possible.
    m_needDatabase << button(Command::PersonelIslemleri, QStringLiteral("Personel"), QStyle::SP_DirHomeIcon)
                   << button(Command::ParametreAyarlari, QStringLiteral("Ayarlar"), QStyle::SP_FileDialogDetailedView)
                   << button(Command::KapiAyarlari, QStringLiteral("Kapılar"), QStyle::SP_DriveNetIcon)
                   << button(Command::Araclar, QStringLiteral("Araçlar"), QStyle::SP_BrowserReload);

    // Clicking the Raporlar button opens the general report. Its arrow opens a menu with the three
    // deduction reports. Günlük Durum is not in that menu.
    QAction *reports = button(Command::GenelRapor, QStringLiteral("Raporlar"), QStyle::SP_FileDialogInfoView);
    auto *reportMenu = new QMenu(this);
    reportMenu->setToolTipsVisible(true);
    reportMenu->addAction(m_commands.action(Command::GenelRapor, QStringLiteral("Genel Bazda Kesinti Raporu"), this));
    reportMenu->addAction(m_commands.action(Command::AyrintiliRapor, QStringLiteral("Ayrıntılı Kesinti Raporu"), this));
    reportMenu->addAction(m_commands.action(Command::PersonelListesi, QStringLiteral("Personel Listesi"), this));
    auto *reportButton = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(reports));
    reportButton->setMenu(reportMenu);
    reportButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_needDatabase << reports;
    button(Command::Cikis, QStringLiteral("Çıkış"), QStyle::SP_DialogCloseButton);
}

void Tanaform::buildNavigation()
{
    // These actions are not added to m_needDatabase. Without a database, anaformShow hides the
    // whole navigation bar instead.
    const auto item = [this](Command command, const QString &text) { return m_commands.action(command, text, this); };
    m_navigation->addGroup(QStringLiteral("Personel İşlemleri"),
                           {item(Command::PersonelIslemleri, QStringLiteral("Personel Kartları"))});
    m_navigation->addGroup(QStringLiteral("Ayarlar"),
                           {item(Command::KapiAyarlari, QStringLiteral("Kapı Ayarları")),
                            item(Command::ParametreAyarlari, QStringLiteral("Parametre Ayarları")),
                            item(Command::ProgramAyarlari, QStringLiteral("Program Ayarları"))});
    m_navigation->addGroup(QStringLiteral("Araçlar"),
                           {item(Command::KesintiAktar, QStringLiteral("Kesintileri PDKS'ye Gönder")),
                            item(Command::PersonelEsitle, QStringLiteral("Personelleri Eşitle"))});
    m_navigation->addGroup(QStringLiteral("Raporlar"),
                           {item(Command::GenelRapor, QStringLiteral("Genel Bazda Kesinti Raporu")),
                            item(Command::AyrintiliRapor, QStringLiteral("Ayrıntılı Kesinti Raporu")),
                            item(Command::PersonelListesi, QStringLiteral("Personel Listesi")),
                            item(Command::GunlukDurum, QStringLiteral("Günlük Durum"))});
}

void Tanaform::buildTray()
{
    m_tray = new QSystemTrayIcon(applicationIcon(), this);
    m_tray->setToolTip(Titles::application);
    auto *menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("Göster")), &QAction::triggered, this, &Tanaform::bringToFront);
    // Kapat in the tray menu asks first, through confirmExit.
    connect(menu->addAction(QStringLiteral("Kapat")), &QAction::triggered, this, &Tanaform::confirmExit);
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            bringToFront();
    });
    // The icon is shown only where a tray exists. closeEvent checks whether it is visible to
    // decide between hiding the window and leaving the program.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}

void Tanaform::loadInfoPage()
{
    const QStringList places = FileLocations::infoPagePlaces(m_kurulumklasoru);
    // The first page that exists in the given order is shown. If none exists, the error lists
    // every place tried, joined by " veya ".
    for (const QString &page : places) {
        if (QFileInfo(page).isFile()) {
            m_infoPage->setSource(QUrl::fromLocalFile(page));
            return;
        }
    }
    m_messages.error(QStringLiteral("Bilgi sayfası bulunamadı: %1")
                         .arg(QDir::toNativeSeparators(places.join(QStringLiteral(" veya ")))));
}

void Tanaform::attach(Tdatalar &datalar, CardRoad &road)
{
    // anaformShow and databaseArrived check these pointers before use, so a show before attach
    // simply takes the path without a database.
    m_datalar = &datalar;
    m_road = &road;
    m_movements->showMovements(datalar);
}

void Tanaform::showErrors(RunningErrors &errors, const Clock &clock)
{
    // The error status receives the tray icon, so it needs buildTray to have run, as the
    // constructor ensures.
    m_errorStatus = new ErrorStatus(errors, clock, *m_tray, this);
    statusBar()->addPermanentWidget(m_errorStatus);
}

void Tanaform::showEvent(QShowEvent *event)
{
    // The frame is known once the window exists, and the work area may have
    // changed while the window was in the tray.
    fillWorkArea();
    QMainWindow::showEvent(event);
    // Spontaneous show events come with a restore from the task bar, which
    // is no return to the window.
    if (!event->spontaneous())
        anaformShow();
}

void Tanaform::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // A window manager frames the window only after it is shown, and moves it then.
    if (windowHandle() && windowHandle()->frameMargins() != m_fittedFrame)
        fillWorkArea();
}

void Tanaform::fillWorkArea()
{
    const QRect area = screen()->availableGeometry();
    // The margins are saved so that moveEvent fits the window again only when they change, not on
    // every move that fillWorkArea itself causes.
    m_fittedFrame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // For example, a work area of 1920 x 1040 and margins of 8, 31, 8, 8 give a fixed size of 1904
    // x 1001. The frame's top-left corner is then put at the top-left of the work area.
    setFixedSize(area.size().shrunkBy(m_fittedFrame));
    move(area.topLeft());
}

void Tanaform::anaformShow()
{
    setWindowIcon(applicationIcon());
    setWindowTitle(m_programbasligi);
    if (m_datalar && m_datalar->isConnected()) {
        DataTable *visits = m_datalar->giriscikistable();
        // This selects the last row of the visits table.
        visits->setCurrentRow(visits->rowCount() - 1);
        if (m_road)
            m_road->startAnnouncement();
        return;
    }
    // Without the database only leaving the program makes sense.
    m_navigation->hide();
    // The menus that need the database, the toolbar buttons and the navigation bar are switched
    // off, but the exit commands stay on.
    for (QAction *action : std::as_const(m_needDatabase))
        action->setEnabled(false);
}

void Tanaform::databaseArrived()
{
    m_navigation->show();
    for (QAction *action : std::as_const(m_needDatabase))
        action->setEnabled(true);
    // A command that waits for its window, or is not for this PC, stays off.
    m_commands.showAvailability();
    if (m_road)
        m_road->startAnnouncement();
}

void Tanaform::bringToFront()
{
    // Only the minimised flag is cleared; other states, such as full screen, are kept.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Tanaform::confirmExit()
{
    // The run is on the stack below this very event: ending now would free
    // the window and the data it computes with.
    if (LongRun::active()) {
        m_messages.warning(QStringLiteral("UYARI"),
                           QStringLiteral("Bir hesaplama sürüyor. Program, hesaplama bittikten sonra kapatılabilir."));
        return;
    }
    if (!m_messages.question(QString(), QStringLiteral("Programdan çıkmak istediğinize emin misiniz? ")))
        return;
    // The flag lets the close that follows pass straight through closeEvent without asking a
    // second time.
    m_exiting = true;
    Q_EMIT exitConfirmed();
}

void Tanaform::closeEvent(QCloseEvent *event)
{
    // With a tray icon the window only hides; without one the user would be
    // left with no way back, so closing means leaving the program.
    if (m_exiting || m_tray->isVisible()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // Ignoring the event keeps the window open until the user has answered the exit question.
    event->ignore();
    confirmExit();
}
