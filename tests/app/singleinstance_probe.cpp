#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QTextStream>

// Prints "primary" when it holds the socket, then "shown" for every later
// copy; prints "secondary" and exits 0 when another copy holds it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    SingleInstance instance(app.arguments().value(1));
    if (!instance.claim()) {
        out << "secondary" << Qt::endl;
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::showRequested, [&out] { out << "shown" << Qt::endl; });
    out << "primary" << Qt::endl;
    return app.exec();
}
