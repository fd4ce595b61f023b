#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

class Messages;
class SerialLine;
class Tdatalar;

// The system's end of the terminal line: sorts every received chunk into a
// card read or an address report and sends the replies. In card mode
// (gecismodu) card frames go to the card handler; otherwise address reports
// become terminal rows and the end-of-reports frame is announced.
class TerminalLine : public QObject
{
    Q_OBJECT

public:
    TerminalLine(SerialLine &comPort, Tdatalar &datalar, Messages &messages, QObject *parent = nullptr);

    SerialLine &comPort() const { return m_comPort; }

    bool gecismodu() const { return m_gecismodu; }
    void setGecismodu(bool cardMode) { m_gecismodu = cardMode; }
    int cihazsayisi() const { return m_cihazsayisi; }
    void setCihazsayisi(int count) { m_cihazsayisi = count; }

    // Decides a card read; a DatabaseError it throws ends the read and is
    // shown once the handler has returned.
    void setCardHandler(std::function<void(const QByteArray &frame)> handler);

    // Receive handler: count bytes are waiting on the line.
    void ComPortRxChar(int count);

    // Reply to a card read: the pass status, with an accepted exit (3)
    // answered like an allowed entry.
    void cihazagonder(quint8 terminal, int status);

Q_SIGNALS:
    void reportsEnded();

private:
    void takeAddressReport(const QByteArray &chunk);
    void reportLater(const QString &text);

    SerialLine &m_comPort;
    Tdatalar &m_datalar;
    Messages &m_messages;
    std::function<void(const QByteArray &)> m_cardHandler;
    bool m_gecismodu = false;
    int m_cihazsayisi = 0;
    QStringList m_failures;
};
