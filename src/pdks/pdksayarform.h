#pragma once

#include "data/inifile.h"

#include <QDialog>

class Messages;
class PdksConnection;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The PDKS connection settings ("PDKS Bağlantı Ayarları"): where the
// payroll database is, tested with "Bağlan", and which payroll field and
// day the transfer uses, offered only once a connection has succeeded.
class Tpdksayarform : public QDialog
{
    Q_OBJECT

public:
    Tpdksayarform(PdksConnection &pdks, const IniFile &ayardosyasi, Messages &messages, QWidget *parent = nullptr);

    QLineEdit *sunucuedit() const { return m_sunucuedit; }
    QLineEdit *kullaniciedit() const { return m_kullaniciedit; }
    QLineEdit *parolaedit() const { return m_parolaedit; }
    QLineEdit *veritabaniedit() const { return m_veritabaniedit; }
    QComboBox *bordroedit() const { return m_bordroedit; }
    QLineEdit *gunedit() const { return m_gunedit; }
    QPushButton *BitBtn1() const { return m_BitBtn1; }
    QPushButton *BitBtn2() const { return m_BitBtn2; }
    QPushButton *BitBtn3() const { return m_BitBtn3; }

    // Closing saves when a connection succeeded, and always closes it; a
    // payroll value out of its range is told and keeps the window open,
    // with nothing written.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *addText(QWidget *frame, const QString &label);
    void addRow(QWidget *frame, const QString &label, QWidget *field);
    void setPayrollEnabled(bool enabled);
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    // Tells which payroll value is out of its range, when the connection
    // made them editable.
    bool payrollRefused();
    void showBordroId();
    bool write(const QString &key, const QString &value);

    PdksConnection &m_pdks;
    // A handle of its own on the settings file, since this window writes it.
    IniFile m_ayardosyasi;
    Messages &m_messages;
    QGroupBox *m_veritabaniFrame;
    QGroupBox *m_bordroFrame;
    QLineEdit *m_sunucuedit;
    QLineEdit *m_kullaniciedit;
    QLineEdit *m_parolaedit;
    QLineEdit *m_veritabaniedit;
    QComboBox *m_bordroedit;
    QLineEdit *m_gunedit;
    QPushButton *m_BitBtn1;
    QPushButton *m_BitBtn2;
    QPushButton *m_BitBtn3;
    // The chosen field's id, kept even when the list has no such row.
    int m_bordroId = 0;
};
