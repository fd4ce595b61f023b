/*
 * Edits the PDKS section of the settings file in two stages. Each time the window is shown, the
 * connection fields are filled from the file. Bağlan opens the shared PdksConnection with them
 * and, on success, fills the payroll-field list from PDKS and unlocks it along with the day box.
 * Saving writes the connection fields, and writes the payroll values only while connected and
 * after they pass Settings::refusal. Closing saves the same way when the payroll boxes are
 * unlocked, and always closes the connection. m_bordroId holds the chosen field between reading it
 * from the file and writing it back.
 */
#include "pdks/pdksayarform.h"

#include "pdks/pdksconnection.h"

#include "base/messages.h"
#include "data/connectionsettings.h"
#include "data/settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

Tpdksayarform::Tpdksayarform(PdksConnection &pdks, const IniFile &ayardosyasi, Messages &messages, QWidget *parent)
    : QDialog(parent)
    , m_pdks(pdks)
    , m_ayardosyasi(ayardosyasi)
    , m_messages(messages)
    , m_veritabaniFrame(new QGroupBox(QStringLiteral("PDKS veritabanı ayarları"), this))
    , m_bordroFrame(new QGroupBox(QStringLiteral("Kesintileri Aktarılacağı Bordro Alanı Seçimi"), this))
    , m_sunucuedit(addText(m_veritabaniFrame, QStringLiteral("Sunucu")))
    , m_kullaniciedit(addText(m_veritabaniFrame, QStringLiteral("Kullanıcı Adı")))
    , m_parolaedit(addText(m_veritabaniFrame, QStringLiteral("Parola")))
    , m_veritabaniedit(addText(m_veritabaniFrame, QStringLiteral("Veritbanı")))
    , m_bordroedit(new QComboBox(m_bordroFrame))
    , m_gunedit(new QLineEdit(m_bordroFrame))
    , m_BitBtn1(new QPushButton(QStringLiteral("Bağlan"), this))
    , m_BitBtn2(new QPushButton(QStringLiteral("Ayarları Kaydet"), this))
    , m_BitBtn3(new QPushButton(QStringLiteral("Kapat"), this))
{
    setWindowTitle(QStringLiteral("PDKS Bağlantı Ayarları"));
    // Typed where others may watch the screen.
    m_parolaedit->setEchoMode(QLineEdit::Password);
    // The payroll boxes go in their own group, usable only after a connection.
    addRow(m_bordroFrame, QStringLiteral("Bordro Alanı"), m_bordroedit);
    addRow(m_bordroFrame, QStringLiteral("Aktarılacak Gün"), m_gunedit);
    // With no auto-default button, Enter in a field does not trigger a button.
    for (QPushButton *button : {m_BitBtn1, m_BitBtn2, m_BitBtn3})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_BitBtn2);
    buttons->addWidget(m_BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_veritabaniFrame);
    layout->addWidget(m_BitBtn1);
    layout->addWidget(m_bordroFrame);
    layout->addLayout(buttons);

    connect(m_BitBtn1, &QPushButton::clicked, this, &Tpdksayarform::BitBtn1Click);
    connect(m_BitBtn2, &QPushButton::clicked, this, &Tpdksayarform::BitBtn2Click);
    // Kapat rejects, which still passes through done() and so saves when connected.
    connect(m_BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on a user's choice, so clear() and setCurrentIndex() in code never
    // overwrite m_bordroId.
    connect(m_bordroedit, &QComboBox::activated, this,
            [this](int index) { m_bordroId = m_bordroedit->itemData(index).toInt(); });
}

void Tpdksayarform::addRow(QWidget *frame, const QString &label, QWidget *field)
{
    // Reuses the frame's form layout, creating it for the first row.
    auto *form = qobject_cast<QFormLayout *>(frame->layout());
    if (!form)
        form = new QFormLayout(frame);
    // The labels stand on panels, their captions four blanks in.
    auto *panel = new QLabel(QStringLiteral("    ") + label, frame);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setBuddy(field);
    form->addRow(panel, field);
}

QLineEdit *Tpdksayarform::addText(QWidget *frame, const QString &label)
{
    auto *box = new QLineEdit(frame);
    addRow(frame, label, box);
    return box;
}

void Tpdksayarform::showEvent(QShowEvent *event)
{
    // Reloads from the file on every showing, so edits left unsaved at the last close are dropped.
    FormShow();
    QDialog::showEvent(event);
}

void Tpdksayarform::FormShow()
{
    // Every showing starts with the payroll boxes locked and the list empty until Bağlan succeeds.
    setPayrollEnabled(false);
    m_bordroedit->clear();
    const Settings::Connection &keys = Settings::personelesitle;
    m_sunucuedit->setText(m_ayardosyasi.read(keys.server));
    m_kullaniciedit->setText(m_ayardosyasi.read(keys.user));
    m_parolaedit->setText(m_ayardosyasi.read(keys.password));
    m_veritabaniedit->setText(m_ayardosyasi.read(keys.database));
    // Read with Settings::wholeNumber, the same reading bordroalaniOf and aktarilacakgunOf use, so
    // the window shows what a transfer would use.
    m_bordroId = Settings::wholeNumber(Settings::bordroalani, m_ayardosyasi.read(Settings::bordroalani));
    m_gunedit->setText(
        QString::number(Settings::wholeNumber(Settings::aktarilacakgun, m_ayardosyasi.read(Settings::aktarilacakgun))));
}

void Tpdksayarform::setPayrollEnabled(bool enabled)
{
    m_bordroedit->setEnabled(enabled);
    m_gunedit->setEnabled(enabled);
}

void Tpdksayarform::BitBtn1Click()
{
    // Locked again first, so a failed attempt leaves the payroll boxes unusable; open() itself
    // closes any earlier session before it retries.
    setPayrollEnabled(false);
    // The port is not among the fields: it stays as the file says.
    ConnectionSettings settings = ConnectionSettings::read(m_ayardosyasi, Settings::personelesitle);
    settings.server = m_sunucuedit->text();
    settings.user = m_kullaniciedit->text();
    settings.password = m_parolaedit->text();
    settings.database = m_veritabaniedit->text();
    // A refused connection returns here with its reason in m_pdks.lastError(); this window shows
    // no message for it.
    if (!m_pdks.open(settings))
        return;
    m_bordroedit->clear();
    QSqlQuery &pdksbordrotable = m_pdks.pdksbordrotable();
    // Without the payroll fields there is nothing to choose from: the boxes
    // stay shut rather than offer an empty list as if it were PDKS's.
    if (!m_pdks.readBordro()) {
        m_messages.error(pdksbordrotable.lastError().text());
        return;
    }
    // Each payroll field becomes an item captioned by aciklama, with its id as item data for
    // showBordroId and the activated handler.
    while (pdksbordrotable.next())
        m_bordroedit->addItem(pdksbordrotable.value(QStringLiteral("aciklama")).toString(),
                              pdksbordrotable.value(QStringLiteral("id")).toInt());
    setPayrollEnabled(true);
    showBordroId();
}

void Tpdksayarform::showBordroId()
{
    // findData gives -1 when the saved id is not among the PDKS fields, which leaves the box blank
    // while m_bordroId keeps the saved id to be written back.
    m_bordroedit->setCurrentIndex(m_bordroedit->findData(m_bordroId));
}

bool Tpdksayarform::payrollRefused()
{
    // Without a connection the payroll values were never offered, so there is nothing to check.
    if (!m_pdks.isOpen())
        return false;
    // Field id first, then day; the first refused value is reported and ends the check, with focus
    // put on the day box in either case.
    for (const auto &[setting, value] : {std::pair{&Settings::bordroalani, QString::number(m_bordroId)},
                                         std::pair{&Settings::aktarilacakgun, m_gunedit->text()}}) {
        if (const QString refused = Settings::refusal(*setting, value); !refused.isEmpty()) {
            m_messages.error(refused + QStringLiteral(" Ayarlar kaydedilmedi."));
            m_gunedit->setFocus();
            return true;
        }
    }
    return false;
}

void Tpdksayarform::BitBtn2Click()
{
    // Checked before anything is written, so that a refused value leaves
    // the whole section as it was.
    if (payrollRefused())
        return;
    const Settings::Connection &keys = Settings::personelesitle;
    // && stops at the first failed write, whose error write() has already shown, so later keys are
    // left alone.
    const bool written = write(keys.server.key.toString(), m_sunucuedit->text())
        && write(keys.user.key.toString(), m_kullaniciedit->text())
        && write(keys.password.key.toString(), m_parolaedit->text())
        && write(keys.database.key.toString(), m_veritabaniedit->text());
    // The payroll values are written only when they were offered, that is, while connected.
    if (!written || !m_pdks.isOpen())
        return;
    if (write(Settings::bordroalani.key.toString(), QString::number(m_bordroId)))
        write(Settings::aktarilacakgun.key.toString(), m_gunedit->text());
}

bool Tpdksayarform::write(const QString &key, const QString &value)
{
    // Every key goes to the one section named by the server setting's section.
    if (m_ayardosyasi.write(Settings::personelesitle.server.section.toString(), key, value))
        return true;
    m_messages.error(m_ayardosyasi.errorString());
    return false;
}

void Tpdksayarform::done(int result)
{
    // A refused day keeps the window open for it to be put right.
    if (m_bordroedit->isEnabled()) {
        // Checked here as well as inside BitBtn2Click, so that a refusal returns before
        // QDialog::done and the window stays open.
        if (payrollRefused())
            return;
        BitBtn2Click();
    }
    // Reached on every close that is let through, connected or not.
    m_pdks.close();
    QDialog::done(result);
}
