#pragma once

#include <QDialog>

class MultiChoiceBox;
class QComboBox;
class QPushButton;
class QTableView;
class SecimListesi;
class Tdatalar;

// The personnel selection: narrows the personnel list by a card-number
// range and by ticked working groups, companies, departments and sections,
// and on "Tamam" hands back the listed persons' ids and card numbers. Made for one use: it starts with nothing chosen
// and everyone listed.
class Tpersonelsecimform : public QDialog
{
    Q_OBJECT

public:
    explicit Tpersonelsecimform(Tdatalar &datalar, QWidget *parent = nullptr);

    // The results of "Tamam"; empty until then.
    QList<qlonglong> ids() const { return m_ids; }
    // The chosen card numbers as stored, for a list quoted on another
    // connection.
    QStringList cardNos() const { return m_cardNos; }

    QTableView *personellist() const { return m_personellist; }
    QComboBox *kartindan() const { return m_kartindan; }
    QComboBox *kartina() const { return m_kartina; }
    MultiChoiceBox *ccbCalismaGrubu() const { return m_ccbCalismaGrubu; }
    MultiChoiceBox *ccbSirket() const { return m_ccbSirket; }
    MultiChoiceBox *ccbDepartman() const { return m_ccbDepartman; }
    MultiChoiceBox *ccbBolum() const { return m_ccbBolum; }
    QPushButton *BitBtn1() const { return m_BitBtn1; }
    QPushButton *BitBtn2() const { return m_BitBtn2; }

    void DoFilter();
    void BuildList();

private:
    void fillChoices();
    QWidget *buildRange();
    QWidget *buildBoxes();

    Tdatalar &m_datalar;
    SecimListesi *m_liste;
    QTableView *m_personellist;
    QComboBox *m_kartindan;
    QComboBox *m_kartina;
    MultiChoiceBox *m_ccbCalismaGrubu;
    MultiChoiceBox *m_ccbSirket;
    MultiChoiceBox *m_ccbDepartman;
    MultiChoiceBox *m_ccbBolum;
    QPushButton *m_BitBtn1;
    QPushButton *m_BitBtn2;
    QList<qlonglong> m_ids;
    QStringList m_cardNos;
};
