#include "app/anaform.h"
#include "app/fonts.h"
#include "app/frmsplash.h"
#include "app/messageboxes.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "app/titles.h"
#include "base/clock.h"
#include "base/filelocations.h"
#include "base/helpers.h"
#include "data/inifile.h"
#include "data/settings.h"
#include "terminal/serialportline.h"
#include "widgets/gridstyle.h"

#include <QApplication>
#include <QTimer>

namespace {

// Up while the windows and the data module are created. However creation
// ends, the splash goes and the normal cursor comes back.
class StartupSplash
{
public:
    StartupSplash()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_splash.show();
        m_splash.repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~StartupSplash()
    {
        m_splash.close();
        QApplication::restoreOverrideCursor();
    }
    StartupSplash(const StartupSplash &) = delete;
    StartupSplash &operator=(const StartupSplash &) = delete;

private:
    // The version line is the main window's to set, and it does not exist yet.
    TfrmSplash m_splash{QString()};
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Titles::nameApplication();
    // Ties the windows to the installed desktop entry, for its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("nimbora"));
    substituteMissingFonts();

    // One copy runs per line: a second program for another line runs beside
    // it, a second one for the same line brings the first to the front.
    const IniFile ayardosyasi(FileLocations::settingsFile(QApplication::applicationDirPath()));
    const int hat = toInteger(ayardosyasi.read(Settings::hat)).value_or(1);
    SingleInstance instance(SingleInstance::serverNameFor(Titles::application, hat));
    if (!instance.claim())
        return 0;

    MessageBoxes messages;
    SystemClock clock;
    std::unique_ptr<Program> program;
    {
        StartupSplash splash;
        app.setStyleSheet(sharedStyleSheet());
        // Closing the main window only hides it in the tray.
        QApplication::setQuitOnLastWindowClosed(false);
        program = std::make_unique<Program>(
            QApplication::applicationDirPath(), messages, [] { return std::make_unique<SerialPortLine>(); }, clock);
    }

    Tanaform &anaform = program->anaform();
    QObject::connect(program.get(), &Program::finished, &app, &QApplication::quit, Qt::QueuedConnection);
    QObject::connect(&app, &QApplication::aboutToQuit, program.get(), &Program::releaseData);
    QObject::connect(&instance, &SingleInstance::showRequested, &anaform, &Tanaform::bringToFront);
    QTimer::singleShot(0, &anaform, &QWidget::show);
    return app.exec();
}
