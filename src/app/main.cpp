#include "app/messageboxes.h"
#include "data/datalar.h"
#include "data/gridstyle.h"
#include "data/inifile.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTableView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nimbora"));
    app.setStyleSheet(sharedStyleSheet());

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Nimbora"));
    MessageBoxes messages(&window);
    IniFile ayardosyasi(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("nimbora.ini")));
    Tdatalar datalar(ayardosyasi, messages);

    auto *movements = new QTableView(&window);
    movements->setAlternatingRowColors(true);
    movements->setModel(datalar.harekettable());
    movements->horizontalHeader()->setStretchLastSection(true);
    window.setCentralWidget(movements);
    window.statusBar()->addWidget(new QLabel(datalar.isReady()
                                                 ? QStringLiteral("Veritabanı bağlantısı kuruldu: %1").arg(datalar.baglanti().databaseName())
                                                 : QStringLiteral("Veritabanı bağlantısı yok")));
    window.resize(800, 500);
    window.show();
    return app.exec();
}
