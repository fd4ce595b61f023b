#pragma once

#include "data/connectionsettings.h"

#include <QObject>
#include <QSqlDatabase>

// A database connection that may be lost while the system runs unattended:
// whoever meets a lost-connection error marks it, and nothing is decided
// or stored on it until reconnect() brings it back.
class WatchedConnection : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QSqlDatabase baglanti() const = 0;
    // False from a lost connection until reconnect() brings it back.
    bool isConnected() const { return baglanti().isOpen() && !m_lost; }
    // A statement found the server gone; told once per loss.
    void markLost(const QString &reason);
    // Connects again, on the next of the named hosts that answers, and makes
    // ready what depends on the connection. Returns the failure, empty once
    // connected; shows no message.
    QString reconnect();

Q_SIGNALS:
    void connectionLost(const QString &reason);
    // reconnect() brought the connection back.
    void reconnected();

protected:
    // Where the connection goes, for opening it and again after a loss.
    void setLogin(const ConnectionSettings &login) { m_login = login; }
    const ConnectionSettings &login() const { return m_login; }
    // What must be opened again on a new session, after the connection.
    virtual QString reopenDependants() { return {}; }

private:
    ConnectionSettings m_login;
    bool m_lost = false;
};
