#pragma once

#include <QWidget>

#include <functional>

class DataTable;
class LookupBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class Tdatalar;

// The "Personel Bilgileri" page: the card fields of the personnel list's
// current person. What is typed or chosen goes into the list's row at once;
// storing it is the window's save.
class CardPage : public QWidget
{
    Q_OBJECT

public:
    explicit CardPage(Tdatalar &datalar, QWidget *parent = nullptr);

    QLineEdit *kartno() const { return m_kartno; }
    QLineEdit *adi() const { return m_adi; }
    QLineEdit *soyadi() const { return m_soyadi; }
    LookupBox *grubu() const { return m_grubu; }
    LookupBox *sirket() const { return m_sirket; }
    LookupBox *departman() const { return m_departman; }
    LookupBox *bolum() const { return m_bolum; }
    QLineEdit *saatucreti() const { return m_saatucreti; }
    // The "+" buttons beside the company, department and section.
    QPushButton *BitBtn1() const { return m_BitBtn1; }
    QPushButton *BitBtn2() const { return m_BitBtn2; }
    QPushButton *BitBtn3() const { return m_BitBtn3; }
    QPushButton *esitlebuton() const { return m_esitlebuton; }
    // The synchronisation from PDKS that "PDKS Eşitle" runs; the button
    // stays disabled until one is given.
    void setEsitle(std::function<void()> esitle);

private:
    QLineEdit *addText(const QString &label, const QString &column, int maxLength);
    LookupBox *addLookup(const QString &label, const QString &column, DataTable &source);
    QLineEdit *addWage(const QString &label, const QString &column);
    QPushButton *addCodeButton(QWidget *beside);
    void addRow(const QString &label, QWidget *field);
    void write(const QString &column, const QVariant &value);
    void showPerson();

    DataTable &m_personel;
    QGridLayout *m_layout;
    QList<QWidget *> m_fields;
    QList<std::function<void()>> m_shows;
    QLineEdit *m_kartno;
    QLineEdit *m_adi;
    QLineEdit *m_soyadi;
    LookupBox *m_grubu;
    LookupBox *m_sirket;
    LookupBox *m_departman;
    LookupBox *m_bolum;
    QLineEdit *m_saatucreti;
    QPushButton *m_BitBtn1;
    QPushButton *m_BitBtn2;
    QPushButton *m_BitBtn3;
    QPushButton *m_esitlebuton;
    std::function<void()> m_esitle;
};
