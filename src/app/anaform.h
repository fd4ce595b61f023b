#pragma once

#include "app/commandregistry.h"
#include "data/inifile.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>

class Clock;
class ErrorStatus;
class Messages;
class MovementList;
class NavigationBar;
class QMenu;
class QSystemTrayIcon;
class QTextBrowser;
class QToolBar;
class RunningErrors;
class Tdatalar;
class CardRoad;

// The main window: menus, the "Standart" toolbar and the navigation bar
// lead to the system's windows; on the right the information page and the
// live movement list. It lives on in the tray while hidden.
class Tanaform : public QMainWindow
{
    Q_OBJECT

public:
    // kurulumklasoru: the program's folder. The settings file and the
    // information page are there, or where an installed program keeps them.
    Tanaform(const QString &kurulumklasoru, Messages &messages, QWidget *parent = nullptr);

    const IniFile &ayardosyasi() const { return m_ayardosyasi; }
    QString programbasligi() const { return m_programbasligi; }
    CommandRegistry &commands() { return m_commands; }

    // Once the data module and the terminal window exist: the movement list
    // shows the log and the show step may start the line.
    void attach(Tdatalar &datalar, CardRoad &road);
    // The errors of the unattended run in the status bar and the tray tooltip.
    void showErrors(RunningErrors &errors, const Clock &clock);

    QToolBar *standardToolBar() const { return m_toolbar; }
    NavigationBar *navigationBar() const { return m_navigation; }
    QTextBrowser *infoPage() const { return m_infoPage; }
    MovementList *movementList() const { return m_movements; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    ErrorStatus *errorStatus() const { return m_errorStatus; }

    // The database answered after a start without it: what needs it comes
    // back and the line starts.
    void databaseArrived();
    // Shows, raises and activates the window, e.g. from the tray.
    void bringToFront();
    // "Programdan çıkmak istediğinize emin misiniz?"; Yes raises exitConfirmed.
    void confirmExit();

Q_SIGNALS:
    void exitConfirmed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildNavigation();
    void buildTray();
    void loadInfoPage();
    // The window with its frame covers the screen's work area and cannot be resized.
    void fillWorkArea();
    void anaformShow();

    Messages &m_messages;
    QString m_kurulumklasoru;
    IniFile m_ayardosyasi;
    QString m_programbasligi;
    CommandRegistry m_commands;
    QPointer<Tdatalar> m_datalar;
    QPointer<CardRoad> m_road;
    QToolBar *m_toolbar = nullptr;
    NavigationBar *m_navigation = nullptr;
    QTextBrowser *m_infoPage = nullptr;
    MovementList *m_movements = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    ErrorStatus *m_errorStatus = nullptr;
    // Locked while the database is not connected.
    QList<QAction *> m_needDatabase;
    bool m_exiting = false;
    QMargins m_fittedFrame;
};
