#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QTextStream>

#include <iostream>
#include <string>

// Prints "primary" when it holds the socket, then "shown" for every later
// copy; prints "secondary" and exits 0 when another copy holds it.
// With "--gated" it first prints "ready" and waits for a line on standard
// input, so that a test can let several copies claim at the same moment.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (app.arguments().contains(QStringLiteral("--gated"))) {
        out << "ready" << Qt::endl;
        std::string line;
        std::getline(std::cin, line);
    }
    SingleInstance instance(app.arguments().value(1));
    if (!instance.claim()) {
        out << "secondary" << Qt::endl;
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::showRequested, [&out] { out << "shown" << Qt::endl; });
    out << "primary" << Qt::endl;
    return app.exec();
}
