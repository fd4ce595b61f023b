/*
 * Runs the personnel synchronisation with PersonelEsitle, showing its progress in the shared
 * window, then rereads the shown personnel table whatever the outcome.
 */
#include "pdks/esitlemepenceresi.h"

#include "base/messages.h"
#include "data/datatable.h"
#include "pdks/personelesitle.h"

#include "terminal/hesapform.h"

#include <QProgressBar>
#include <QSqlError>

bool personelesitle(const QSqlDatabase &connection, DataTable &shownPersons, PdksConnection &pdks,
                    const IniFile &ayardosyasi, Messages &messages, Thesapform &hesapform)
{
    QProgressBar *bar = hesapform.ProgressBar1();
    const bool finished = PersonelEsitle(connection, pdks, ayardosyasi, messages).run([&](int done, int total) {
        // The window is set up and shown only on the report with done 0; a run that never reports
        // leaves it hidden, and the visibility check below then skips closing it.
        if (done == 0) {
            hesapform.setWindowTitle(QStringLiteral("Personeller PDKS ile eşitleniyor..."));
            hesapform.setBarVisible(true);
            bar->setRange(0, total);
            hesapform.show();
        }
        bar->setValue(done);
    });
    if (hesapform.isVisible())
        hesapform.done(finished ? QDialog::Accepted : QDialog::Rejected);
    // Rows stored before a failure stay, and show too.
    shownPersons.close();
    if (!shownPersons.open()) {
        messages.error(shownPersons.lastError().text());
        return false;
    }
    return finished;
}
