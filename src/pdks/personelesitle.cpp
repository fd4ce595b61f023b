/*
 * Brings new PDKS persons into the local personnel. run() opens the shared PDKS connection from
 * the settings file, and copyNewPersons() walks PDKS personel_kartlari, appending each card
 * missing locally along with its names. run() then closes the connection whatever the outcome.
 * Failures are shown through Messages and end the walk at once.
 */
#include "pdks/personelesitle.h"

#include "pdks/pdksconnection.h"

#include "base/messages.h"
#include "data/datatable.h"
#include "data/tabledefs.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantHash>

PersonelEsitle::PersonelEsitle(const QSqlDatabase &connection, PdksConnection &pdks, const IniFile &ayardosyasi,
                               Messages &messages)
    : m_connection(connection)
    , m_pdks(pdks)
    , m_ayardosyasi(ayardosyasi)
    , m_messages(messages)
{
}

QString PersonelEsitle::connectionMessage()
{
    return QStringLiteral("PDKS veritabanıyla bağlantı kurulamadı. PDKS Bağlantı Ayarlarını kontrol ediniz.");
}

bool PersonelEsitle::run(const Progress &progress)
{
    if (!m_pdks.open(m_ayardosyasi)) {
        // Shown as information under the warning title, with the same text as the transfer's
        // connection warning.
        m_messages.inform(QStringLiteral("UYARI"), connectionMessage());
        return false;
    }
    const bool copied = copyNewPersons(progress);
    m_pdks.close();
    return copied;
}

bool PersonelEsitle::copyNewPersons(const Progress &progress)
{
    QSqlQuery &pdksbordrotable = m_pdks.pdksbordrotable();
    // Set before exec(), as Qt requires for it to take effect.
    pdksbordrotable.setForwardOnly(false);
    if (!pdksbordrotable.exec(QStringLiteral("select * from personel_kartlari"))) {
        m_messages.error(pdksbordrotable.lastError().text());
        return false;
    }
    // Read now, so that persons stored elsewhere since the last read are
    // found and not copied twice.
    DataTable personeltable(*findTable(systemTables(), QStringLiteral("personel_kartlari")), m_connection);
    if (!personeltable.open()) {
        m_messages.error(personeltable.lastError().text());
        return false;
    }
    // The row count from size() is the total passed to progress.
    const int total = pdksbordrotable.size();
    if (progress)
        progress(0, total);
    int done = 0;
    while (pdksbordrotable.next()) {
        const QVariant kartno = pdksbordrotable.value(QStringLiteral("kartno"));
        // A findRow result below 0 means the card is unknown locally, and only then is the row
        // appended. An append failure stops the walk, and the rows already appended are kept.
        if (personeltable.findRow(QStringLiteral("kartno"), kartno) < 0
            && !personeltable.appendRow(
                {{QStringLiteral("kartno"), kartno},
                 {QStringLiteral("adi"), pdksbordrotable.value(QStringLiteral("adi"))},
                 {QStringLiteral("soyadi"), pdksbordrotable.value(QStringLiteral("soyadi"))}})) {
            m_messages.error(personeltable.lastError().text());
            return false;
        }
        // Progress advances for every PDKS row, whether copied or not.
        if (progress)
            progress(++done, total);
    }
    return true;
}
