#pragma once

#include "pdks/kesintiaktarimi.h"

#include <QDialog>

class Clock;
class IniFile;
class Messages;
class PdksConnection;
class PersonsAndDays;
class QPushButton;
class Tdatalar;
class Thesapform;

// The transfer window: the persons and days whose deductions go to PDKS.
// It keeps its choice from one opening to the next; a finished transfer
// closes it, a stopped one leaves it open for corrections.
class Tkesintiaktarform : public QDialog
{
    Q_OBJECT

public:
    Tkesintiaktarform(Tdatalar &datalar, PdksConnection &pdks, const IniFile &ayardosyasi, Messages &messages,
                      const Clock &clock, Thesapform &hesapform, QWidget *parent = nullptr);

    PersonsAndDays *secim() const { return m_secim; }
    QPushButton *BitBtn3() const { return m_BitBtn3; }

private:
    void BitBtn3Click();
    // False when the run stopped, the window open with its state.
    bool ayrintilirapor();

    Messages &m_messages;
    Thesapform &m_hesapform;
    KesintiAktarimi m_aktarim;
    PersonsAndDays *m_secim;
    QPushButton *m_BitBtn3;
};
