#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>

struct SimulatorOptions
{
    // Exactly one of the two is set: a serial device to open, or the link
    // to make to a new pseudo-terminal.
    QString device;
    QString ptyLink;
    QList<quint8> addresses;
};

// The simulator's command line.
class OptionParser
{
public:
    enum Outcome { Run, Help, Error };

    OptionParser();

    // arguments[0] is the program.
    Outcome parse(const QStringList &arguments);
    SimulatorOptions options() const { return m_options; }
    QString errorText() const { return m_error; }
    QString helpText() const { return m_parser.helpText(); }

private:
    Outcome fail(const QString &error);
    bool parseAddresses(const QString &list);

    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_port;
    QCommandLineOption m_pty;
    QCommandLineOption m_addresses;
    SimulatorOptions m_options;
    QString m_error;
};
