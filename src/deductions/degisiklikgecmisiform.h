#pragma once

#include "data/changehistory.h"

#include <QDialog>

class Clock;
class Messages;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Tdatalar;

// "Değişiklik Geçmişi": who changed a wage, a card, a group, a plan, a day
// type's rules, a break or a visit, and when, newest first; filtered by
// person, table and days, and printed or saved as the reports are.
class TdegisiklikGecmisiForm : public QDialog
{
    Q_OBJECT

public:
    TdegisiklikGecmisiForm(Tdatalar &datalar, Messages &messages, const Clock &clock, QWidget *parent = nullptr);

    QLineEdit *kisi() const { return m_kisi; }
    QComboBox *tablo() const { return m_tablo; }
    QDateEdit *baslangic() const { return m_baslangic; }
    QDateEdit *bitis() const { return m_bitis; }
    QPushButton *listeleButonu() const { return m_listele; }
    QPushButton *onizleButonu() const { return m_onizle; }
    QTableWidget *liste() const { return m_liste; }

    // Reads the history within the filter into the list; false, with a
    // message, when the days are reversed or the database fails.
    bool listele();
    // The listed changes in the report preview, from which they print and
    // save in every report format.
    void onizle();

private:
    Tdatalar &m_datalar;
    Messages &m_messages;
    QLineEdit *m_kisi;
    QComboBox *m_tablo;
    QDateEdit *m_baslangic;
    QDateEdit *m_bitis;
    QPushButton *m_listele;
    QPushButton *m_onizle;
    QPushButton *m_kapat;
    QTableWidget *m_liste;
    QLabel *m_sayi;
    QList<ChangeHistory::Change> m_changes;
};
