#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class QAction;

// What the main window's menu items, toolbar buttons and navigation items
// ask for. Several of them may stand for one command.
enum class Command {
    PersonelIslemleri,
    KapiAyarlari,
    ParametreAyarlari,
    ProgramAyarlari,
    KesintiAktar,
    PersonelEsitle,
    Araclar,
    GenelRapor,
    AyrintiliRapor,
    PersonelListesi,
    GunlukDurum,
    SirketTanimlari,
    DepartmanTanimlari,
    BolumTanimlari,
    Hakkinda,
    Cikis,
};

// The one place where commands meet the windows that carry them out. A
// window registers its opener here; until one has, the command's actions
// stay disabled and say that the part is not ready.
class CommandRegistry : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A new action, owned by parent, that runs command when triggered.
    QAction *action(Command command, const QString &text, QObject *parent);

    void setOpener(Command command, std::function<void()> opener);
    // The command stays off on this PC; its actions say why.
    void refuse(Command command, const QString &reason);

    // Every action enabled again as its command allows, after a caller
    // enabled them all.
    void showAvailability();

    bool isAvailable(Command command) const;
    void run(Command command);

private:
    struct Entry
    {
        std::function<void()> opener;
        QList<QPointer<QAction>> actions;
        QString refusal;
    };

    static void showAvailability(QAction *action, const Entry &entry);

    std::map<Command, Entry> m_entries;
};
