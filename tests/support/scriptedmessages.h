#pragma once

#include "base/messages.h"

#include <QList>
#include <QStringList>

// Messages for tests: remembers every message and answers questions from a
// script (No once the script is used up).
class ScriptedMessages : public Messages
{
public:
    void error(const QString &text) override { errors << text; }
    void warning(const QString &title, const QString &text) override { warnings << title + u'|' + text; }
    void inform(const QString &title, const QString &text) override { informs << title + u'|' + text; }
    bool question(const QString &title, const QString &text) override;
    bool confirm(const QString &title, const QString &text) override;

    QStringList errors;
    QStringList warnings;
    QStringList informs;
    QStringList questions;
    // OK/Cancel questions, answered from the same script.
    QStringList confirms;
    QList<bool> answers;
};
