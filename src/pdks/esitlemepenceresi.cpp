#include "pdks/esitlemepenceresi.h"

#include "pdks/personelesitle.h"

#include "terminal/hesapform.h"

#include <QProgressBar>

bool personelesitle(Tdatalar &datalar, PdksConnection &pdks, const IniFile &ayardosyasi, Messages &messages,
                    Thesapform &hesapform)
{
    QProgressBar *bar = hesapform.ProgressBar1();
    const bool finished = PersonelEsitle(datalar, pdks, ayardosyasi, messages).run([&](int done, int total) {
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
    return finished;
}
