#pragma once

#include "pdks/kesintiaktarimi.h"

#include <QDialog>

class Clock;
class DateBox;
class IniFile;
class Messages;
class PdksConnection;
class QCheckBox;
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

    QPushButton *personelsec() const { return m_personelsec; }
    QCheckBox *tumpersonel() const { return m_tumpersonel; }
    DateBox *tarihinden() const { return m_tarihinden; }
    DateBox *tarihine() const { return m_tarihine; }
    QPushButton *BitBtn3() const { return m_BitBtn3; }

private:
    void personelsecClick();
    void BitBtn3Click();
    // False when the run stopped, the window open with its state.
    bool ayrintilirapor();

    Tdatalar &m_datalar;
    Messages &m_messages;
    Thesapform &m_hesapform;
    KesintiAktarimi m_aktarim;
    std::optional<KesintiAktarimi::Selection> m_secim;
    QPushButton *m_personelsec;
    QCheckBox *m_tumpersonel;
    DateBox *m_tarihinden;
    DateBox *m_tarihine;
    QPushButton *m_BitBtn3;
};
