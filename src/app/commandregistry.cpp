/*
 * Keeps, for each command, an opener function, the actions made for it and a refusal reason. Every
 * change to an entry re-applies showAvailability to that entry's live actions, so their enabled
 * state and tooltip follow whether an opener is set. A triggered action goes through run, which
 * does nothing while no opener exists.
 */
#include "app/commandregistry.h"

#include <QAction>

QAction *CommandRegistry::action(Command command, const QString &text, QObject *parent)
{
    auto *action = new QAction(text, parent);
    // The action calls back into the registry instead of holding the opener, so an opener set or
    // removed later takes effect without reconnecting.
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    // operator[] creates an empty entry for a command not seen yet, so a fresh action starts
    // disabled.
    Entry &entry = m_entries[command];
    showAvailability(action, entry);
    entry.actions << action;
    return action;
}

void CommandRegistry::setOpener(Command command, std::function<void()> opener)
{
    Entry &entry = m_entries[command];
    entry.opener = std::move(opener);
    for (QAction *action : std::as_const(entry.actions)) {
        // Actions are held by QPointer, so one already deleted by its parent reads as null and is
        // skipped.
        if (action)
            showAvailability(action, entry);
    }
}

void CommandRegistry::refuse(Command command, const QString &reason)
{
    Entry &entry = m_entries[command];
    // Clearing the opener is what disables the actions; the stored reason becomes their tooltip.
    entry.opener = {};
    entry.refusal = reason;
    for (QAction *action : std::as_const(entry.actions)) {
        if (action)
            showAvailability(action, entry);
    }
}

void CommandRegistry::showAvailability()
{
    for (const auto &[command, entry] : m_entries) {
        for (QAction *action : entry.actions) {
            if (action)
                showAvailability(action, entry);
        }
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

void CommandRegistry::showAvailability(QAction *action, const Entry &entry)
{
    const bool available = bool(entry.opener);
    action->setEnabled(available);
    if (available)
        action->setToolTip(action->text());
    else
        action->setToolTip(entry.refusal.isEmpty() ? QStringLiteral("Bu bölüm henüz hazır değil.") : entry.refusal);
}
