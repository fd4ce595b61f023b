/*
 * Logs questions and confirmations as title|text, and answers each with the next scripted bool, or
 * false once none remain.
 */
#include "scriptedmessages.h"

bool ScriptedMessages::question(const QString &title, const QString &text)
{
    questions << title + u'|' + text;
    return answers.isEmpty() ? false : answers.takeFirst();
}

bool ScriptedMessages::confirm(const QString &title, const QString &text)
{
    confirms << title + u'|' + text;
    return answers.isEmpty() ? false : answers.takeFirst();
}
