#pragma once

#include "base/messages.h"

#include <QPointer>
#include <QWidget>

// Messages of the desktop application: modal message boxes over the active
// window (or over the given parent while none is active).
class MessageBoxes : public Messages
{
public:
    explicit MessageBoxes(QWidget *parent = nullptr);

    void error(const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    void inform(const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    bool confirm(const QString &title, const QString &text) override;

private:
    QWidget *owner() const;

    QPointer<QWidget> m_parent;
};
