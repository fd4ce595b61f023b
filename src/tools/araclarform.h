#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

// The tools window ("Araçlar"): the PDKS actions and the change history in
// one place. It stays
// open underneath whatever it starts.
class Taraclarform : public QDialog
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> kesintiAktar;
        std::function<void()> personelEsitle;
        std::function<void()> pdksAyarlari;
        std::function<void()> degisiklikGecmisi;
    };

    explicit Taraclarform(Actions actions, QWidget *parent = nullptr);

    QPushButton *BitBtn1() const { return m_BitBtn1; }
    QPushButton *BitBtn2() const { return m_BitBtn2; }
    QPushButton *BitBtn3() const { return m_BitBtn3; }
    QPushButton *Button1() const { return m_Button1; }
    QPushButton *gecmisButonu() const { return m_gecmis; }

private:
    QPushButton *m_BitBtn1;
    QPushButton *m_BitBtn2;
    QPushButton *m_BitBtn3;
    QPushButton *m_Button1;
    QPushButton *m_gecmis;
};
