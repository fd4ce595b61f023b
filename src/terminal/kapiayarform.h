#pragma once

#include "terminal/linesequence.h"
#include "terminal/terminalline.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class Clock;
class DataTable;
class IniFile;
class Messages;
class PassControl;
class QPushButton;
class QTableView;
class RecordWriters;
class SerialLine;
class Tdatalar;
class Thesapform;

// The terminal and door window. As a dialog it edits doors and terminals
// and starts the automatic addressing; as a resident object it owns the
// line: the port, the 250 ms timer that drives the line's steps, and the
// road of every card read to the pass decision.
class Tkapiayarform : public QDialog
{
    Q_OBJECT

public:
    // Names the port after the comport setting; the port stays closed until
    // the line's first reopen step.
    Tkapiayarform(SerialLine &comPort, const IniFile &ayardosyasi, Tdatalar &datalar, Messages &messages,
                  const Clock &clock, Thesapform &hesapform, std::function<void()> endApplication,
                  QWidget *parent = nullptr);
    ~Tkapiayarform() override;

    SerialLine &ComPort() const { return m_comPort; }
    LineSequence &sequence() { return m_sequence; }
    const QTimer &Timer1() const { return m_timer; }
    QTableView *kapilist() const { return m_kapilist; }
    QTableView *cihazlist() const { return m_cihazlist; }
    QPushButton *otoadresbuton() const { return m_otoadresbuton; }

    // At start-up, once the database is connected: card mode and the
    // announcement of the terminals' count.
    void startAnnouncement();

    void otoadresbutonClick();

private:
    QWidget *buildGrid(QTableView *grid, DataTable *table, bool withInsert);

    SerialLine &m_comPort;
    Tdatalar &m_datalar;
    Messages &m_messages;
    Thesapform &m_hesapform;
    LineSequence m_sequence;
    TerminalLine m_line;
    std::unique_ptr<RecordWriters> m_writers;
    std::unique_ptr<PassControl> m_passControl;
    QTimer m_timer;
    QTableView *m_kapilist;
    QTableView *m_cihazlist;
    QPushButton *m_otoadresbuton;
};
