#pragma once

#include <QString>

// Every modal message of the system goes through this one interface: the
// application shows message boxes, the command-line tool prints, and tests
// script the answers.
class Messages
{
public:
    virtual ~Messages() = default;

    // The application's standard error display: the text of a failed
    // statement, conversion or connection.
    virtual void error(const QString &text) = 0;

    // A warning the system raises itself: warning icon, OK. The system's
    // warnings are mostly titled "UYARI".
    virtual void warning(const QString &title, const QString &text) = 0;

    // A plain box with an OK button and no icon.
    virtual void inform(const QString &title, const QString &text) = 0;

    // Yes/No with a warning icon; true when the answer is Yes.
    virtual bool question(const QString &title, const QString &text) = 0;

    // OK/Cancel with a question icon, as a list's navigator asks before a
    // delete; true when the answer is OK.
    virtual bool confirm(const QString &title, const QString &text) = 0;
};
