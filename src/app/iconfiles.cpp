// A build step: writes the application icon as the PNG files of the
// desktop's icon theme, FOLDER/hicolor/<n>x<n>/apps/nimbora.png.

#include "app/appicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Uses the offscreen platform unless QT_QPA_PLATFORM is already set, so the step runs without
    // a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    // The program takes exactly one argument, the folder. Anything else prints the usage and exits
    // with 2.
    if (args.size() != 2) {
        err << "usage: nimbora-icon-files FOLDER" << Qt::endl;
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(args.at(1)).arg(size);
        const QString file = folder + QStringLiteral("/nimbora.png");
        // mkpath also creates the missing parent folders, e.g. FOLDER/hicolor/48x48/apps for size
        // 48. The first failure exits with 1, and files already written stay in place.
        if (!QDir().mkpath(folder) || !applicationIconPixmap(size).save(file)) {
            err << "cannot write " << file << Qt::endl;
            return 1;
        }
    }
    return 0;
}
