#pragma once

#include "app/messages.h"

// Messages of the command-line tool: printed on standard error. Nobody is
// there to answer, so every question is answered No.
class StderrMessages : public Messages
{
public:
    void error(const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    void inform(const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;
};
