#include "app/commandregistry.h"

#include <QAction>

QAction *CommandRegistry::action(Command command, const QString &text, QObject *parent)
{
    auto *action = new QAction(text, parent);
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    showAvailability(action, isAvailable(command));
    m_entries[command].actions << action;
    return action;
}

void CommandRegistry::setOpener(Command command, std::function<void()> opener)
{
    Entry &entry = m_entries[command];
    entry.opener = std::move(opener);
    for (QAction *action : std::as_const(entry.actions)) {
        if (action)
            showAvailability(action, bool(entry.opener));
    }
}

bool CommandRegistry::isAvailable(Command command) const
{
    const auto found = m_entries.find(command);
    return found != m_entries.end() && bool(found->second.opener);
}

void CommandRegistry::run(Command command)
{
    const auto found = m_entries.find(command);
    if (found == m_entries.end() || !found->second.opener)
        return;
    found->second.opener();
}

void CommandRegistry::showAvailability(QAction *action, bool available)
{
    action->setEnabled(available);
    action->setToolTip(available ? action->text() : QStringLiteral("Bu bölüm henüz hazır değil."));
}
