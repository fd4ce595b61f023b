#pragma once

#include <QLocalServer>
#include <QObject>

// Keeps one copy of the program per user. The first copy listens on a local
// socket named after the program; a later copy asks it to show its main
// window and then ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // title plus the user's name, so that two users on one machine each run
    // their own copy.
    static QString serverNameFor(const QString &title);

    explicit SingleInstance(QString serverName, QObject *parent = nullptr);

    // True for the first copy, which now listens. False once the running
    // copy has been asked to show itself. A socket left behind by a copy
    // that crashed is taken over.
    bool claim();

Q_SIGNALS:
    // A later copy was started.
    void showRequested();

private:
    bool askRunningCopy();
    void takeRequest();

    QString m_name;
    QLocalServer m_server;
};
