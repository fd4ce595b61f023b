/*
 * A window of its own showing the live day: a bar chart of visits per hour for each door, three
 * counters for today, and the list of people inside. The day's data lives in m_veri, which yenile
 * fills through GunlukDurumSorgusu::gunuOku. okumaGeldi patches it with each stored read through
 * okumayiIsle and fetches the rules for a newly open visit. goster recomputes a GunlukDurum from
 * m_veri at the clock's current minute and passes it to the model, the counters and the chart.
 * Showing the window reads the day and starts the minute timer; hiding it stops the timer and
 * drops m_veri. Saving writes the list as CSV or a workbook, with the chart as a PNG beside it.
 */
#include "deductions/gunlukdurumform.h"

#include "base/clock.h"
#include "base/helpers.h"
#include "base/messages.h"
#include "base/runningerrors.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "deductions/iceridelistesi.h"
#include "deductions/report/reportworkbook.h"
#include "widgets/gridcolumns.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// The refresh interval in milliseconds, one minute.
constexpr int minuteMs = 60 * 1000;

const QString csvFilter = QStringLiteral("Virgülle ayrılmış değerler (*.csv)");
const QString xlsxFilter = QStringLiteral("Excel çalışma kitabı (*.xlsx)");

// The test ignores case, so a name ending in .XLSX is also saved as a workbook.
bool isWorkbook(const QString &path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

// A name typed without its ending takes the one of the type chosen.
QString listeYeri(QWidget *parent)
{
    QString filter = csvFilter;
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Kaydet"), QStringLiteral("Günlük Durum.csv"),
                                                csvFilter + QLatin1String(";;") + xlsxFilter, &filter);
    // The dialog writes the chosen filter back into filter. Typing "rapor" with the Excel type
    // chosen gives "rapor.xlsx", while a name that already has a suffix, such as "rapor.txt", is
    // kept as typed and is saved as CSV because it does not end in .xlsx.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += filter == xlsxFilter ? QLatin1String(".xlsx") : QLatin1String(".csv");
    return path;
}

bool metniYaz(const QString &text, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // The commit result decides success, and a failed write also makes the commit fail.
    return file.commit();
}

QString pngYeri(const QString &liste)
{
    const QFileInfo info(liste);
    // The PNG goes into the list's folder under the list's name up to its last suffix, so "Günlük
    // Durum.csv" gives "Günlük Durum.png" and "a.b.csv" gives "a.b.png".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".png"));
}

QLabel *sayac(const QString &caption, QFormLayout *layout, QWidget *parent)
{
    // Each counter shows 0 until the first goster sets it.
    auto *value = new QLabel(QStringLiteral("0"), parent);
    value->setAccessibleName(caption);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = value->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    value->setFont(font);
    layout->addRow(caption, value);
    return value;
}

} // namespace

// The query object runs on the database connection with the settings built from the data's limits.
// Saving asks listeYeri by default, and setKayitYeri can replace it. The chart view takes
// ownership of the chart, and the series and the count axis are parented to the chart. With
// Qt::Window the widget opens as a separate window even when it has a parent.
Tgunlukdurumform::Tgunlukdurumform(Tdatalar &datalar, Messages &messages, RunningErrors &errors, const Clock &clock,
                                   QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_datalar(datalar)
    , m_messages(messages)
    , m_errors(errors)
    , m_clock(clock)
    , m_sorgu(datalar.baglanti(), {datalar.ekcikissaat(), datalar.kotaasimi()})
    , m_kayitYeri(listeYeri)
    , m_model(new IcerideListesi(this))
    , m_liste(new QTableView(this))
    , m_chart(new QChart)
    , m_grafik(new QChartView(m_chart, this))
    , m_series(new QBarSeries(m_chart))
    , m_sayilar(new QValueAxis(m_chart))
    , m_dakika(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Günlük Durum"));
    resize(1000, 640);

    m_kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    connect(m_kaydet, &QPushButton::clicked, this, &Tgunlukdurumform::kaydetClick);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    // The chart is set up before the layout places its view, and sayaclar creates the counter
    // labels that goster writes to.
    grafigiKur();
    auto *ust = new QHBoxLayout;
    ust->addWidget(m_grafik, 1);
    ust->addWidget(sayaclar());
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(m_kaydet);
    dugmeler->addWidget(kapat);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ust);
    layout->addWidget(icerideKutusu(), 1);
    layout->addLayout(dugmeler);

    // The timer is only set here; showEvent starts it and hideEvent stops it.
    m_dakika->setInterval(minuteMs);
    connect(m_dakika, &QTimer::timeout, this, &Tgunlukdurumform::yenile);
    // Stored reads arrive while the window is hidden as well, and okumaGeldi ignores those.
    connect(&datalar, &Tdatalar::readStored, this, &Tgunlukdurumform::okumaGeldi);
    // Reads the doors decided without the database count once stored.
    connect(&datalar, &Tdatalar::journalStored, this, [this] {
        // A hidden window skips the refresh because showing it reads the day anyway.
        if (isVisible())
            yenile();
    });
}

QWidget *Tgunlukdurumform::icerideKutusu()
{
    // Columns are bound by pairing each model field with the caption at the same index, so
    // IcerideListesi::fields and icerideBasliklari must match in order, and there must be at least
    // as many captions as fields.
    m_liste->setModel(m_model);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setAlternatingRowColors(true);
    m_liste->verticalHeader()->hide();
    m_liste->horizontalHeader()->setStretchLastSection(true);
    const QStringList &captions = icerideBasliklari();
    const QStringList &fields = IcerideListesi::fields();
    QList<GridColumn> columns;
    for (qsizetype i = 0; i < fields.size(); ++i)
        columns << GridColumn{fields.at(i), captions.at(i)};
    bindColumns(m_liste, columns);
    auto *iceride = new QGroupBox(QStringLiteral("Şu An İçeride"), this);
    (new QVBoxLayout(iceride))->addWidget(m_liste);
    return iceride;
}

void Tgunlukdurumform::grafigiKur()
{
    m_chart->addSeries(m_series);
    QStringList hours;
    // The hours are labelled "00" to "23", one for each of the 24 counts in a door's array.
    for (int hour = 0; hour < 24; ++hour)
        hours << QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    auto *saatler = new QBarCategoryAxis(m_chart);
    saatler->append(hours);
    m_chart->addAxis(saatler, Qt::AlignBottom);
    m_series->attachAxis(saatler);
    m_sayilar->setLabelFormat(QStringLiteral("%d"));
    // Before any data, the count axis runs from 0 to 1 with two ticks; grafigiCiz changes it only
    // when its top changes.
    m_sayilar->setRange(0, 1);
    m_sayilar->setTickCount(2);
    m_chart->addAxis(m_sayilar, Qt::AlignLeft);
    m_series->attachAxis(m_sayilar);
    m_chart->setTitle(QStringLiteral("Saatlere Göre Ziyaretler"));
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_grafik->setAccessibleName(m_chart->title());
    m_grafik->setRenderHint(QPainter::Antialiasing);
    m_grafik->setMinimumHeight(260);
}

QWidget *Tgunlukdurumform::sayaclar()
{
    auto *box = new QGroupBox(QStringLiteral("Bugün"), this);
    auto *layout = new QFormLayout(box);
    m_ziyaretSayisi = sayac(QStringLiteral("Bugünkü Ziyaret"), layout, box);
    m_reddedilenGiris = sayac(QStringLiteral("Reddedilen Giriş"), layout, box);
    m_asimdakiKisi = sayac(QStringLiteral("Sınırı Aşan Kişi"), layout, box);
    return box;
}

void Tgunlukdurumform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The day is read on every showing, and the minute timer is started after it, so the next
    // refresh comes a minute after the window is shown.
    yenile();
    m_dakika->start();
}

void Tgunlukdurumform::hideEvent(QHideEvent *event)
{
    // The timer stops so that no refresh runs while the window is hidden.
    m_dakika->stop();
    // Reads stored while hidden are not taken in: the day is read anew on showing.
    m_veri.reset();
    QWidget::hideEvent(event);
}

void Tgunlukdurumform::yenile()
{
    try {
        // When the read fails, m_veri keeps its earlier value, which may be empty after a hide,
        // and goster is not called, so the figures on screen stay.
        m_veri = m_sorgu.gunuOku(m_clock.now().date());
    } catch (const DatabaseError &error) {
        okunamadi(error.text());
        return;
    }
    // A success clears the flag, so the next failure is reported again.
    m_okunamadi = false;
    goster();
}

void Tgunlukdurumform::okunamadi(const QString &text)
{
    // Only the first of a run of failures reaches the error display.
    if (!m_okunamadi)
        m_errors.report(text);
    m_okunamadi = true;
}

void Tgunlukdurumform::okumaGeldi(const StoredRead &okuma)
{
    // A read is ignored when the window is hidden, when no day has been read yet (as after a
    // failed first read), or when the read does not change any visit.
    if (!isVisible() || !m_veri || !okuma.changesVisits())
        return;
    // A read of another day (past midnight) starts the day afresh.
    if (okuma.rows.movement.date != m_veri->gun) {
        yenile();
        return;
    }
    QString kapiAdi;
    if (okuma.rows.pair) {
        // The door name comes from the door table; a door not found leaves the name empty, which
        // the list shows as "Kapı" and the door number.
        const DataTable *kapilar = m_datalar.kapitable();
        const int kapiSatiri = kapilar->findRow(QStringLiteral("id"), okuma.rows.pair->doorId);
        if (kapiSatiri >= 0)
            kapiAdi = kapilar->value(kapiSatiri, QStringLiteral("kapiadi")).toString();
    }
    const qlonglong yeniGelen = okumayiIsle(*m_veri, okuma, kapiAdi);
    // When no rules are found, an empty PuantajGunu is still stored, so the same person is not
    // asked about again. When the query throws, nothing is stored, so the person's next open visit
    // tries again.
    if (yeniGelen > 0) {
        try {
            m_veri->kurallar.insert(yeniGelen,
                                    m_sorgu.kisininKurallari(m_veri->gun, yeniGelen).value_or(PuantajGunu()));
        } catch (const DatabaseError &error) {
            // Shown without the person's rules until the next reading of the day.
            okunamadi(error.text());
        }
    }
    // The display is redrawn even when fetching the rules failed, so the new row and the closed
    // visits show at once.
    goster();
}

void Tgunlukdurumform::goster()
{
    // The current time is passed as minutes of the day, so the inside durations and the limits
    // grow with every minute's refresh.
    const GunlukDurum durum =
        gunlukDurum(m_veri->satirlar, m_veri->kurallar, minutesOfDay(m_clock.now().time()), m_sorgu.ayarlar());
    m_model->setIceride(durum.iceride);
    m_ziyaretSayisi->setText(QString::number(durum.ziyaretSayisi));
    m_reddedilenGiris->setText(QString::number(durum.reddedilenGiris));
    m_asimdakiKisi->setText(QString::number(durum.asimdakiKisi));
    grafigiCiz(durum);
}

// The bars change in place: a chart built anew on every reading costs more
// than the reading itself.
void Tgunlukdurumform::grafigiCiz(const GunlukDurum &durum)
{
    // The door labels of the current bar sets are compared with the map's keys, which QMap keeps
    // sorted, so the sets are rebuilt only when the set of doors changes; clear also deletes the
    // old sets.
    QStringList kapilar;
    for (const QBarSet *set : m_series->barSets())
        kapilar << set->label();
    if (kapilar != durum.saatlik.keys()) {
        m_series->clear();
        for (const QString &kapi : durum.saatlik.keys())
            m_series->append(new QBarSet(kapi));
    }
    int enCok = 0;
    const QList<QBarSet *> sets = m_series->barSets();
    for (qsizetype i = 0; i < sets.size(); ++i) {
        const std::array<int, 24> saatler = durum.saatlik.value(sets.at(i)->label());
        QList<qreal> values(saatler.cbegin(), saatler.cend());
        // A new set has no values, so the first pass appends all 24 counts; after that, only the
        // hours whose count changed are replaced.
        if (sets.at(i)->count() != int(values.size())) {
            sets.at(i)->remove(0, sets.at(i)->count());
            sets.at(i)->append(values);
        }
        for (int saat = 0; saat < int(values.size()); ++saat) {
            if (sets.at(i)->at(saat) != values.at(saat))
                sets.at(i)->replace(saat, values.at(saat));
            // enCok ends as the highest count of any hour at any door.
            enCok = std::max(enCok, saatler[saat]);
        }
    }
    // Whole numbers on at most six ticks.
    const int adim = std::max(1, (enCok + 4) / 5);
    // With enCok 0, the step is 1, the top 1, and there are 2 ticks; with 7, the step is 2, the
    // top 8, and there are 5 ticks; with 23, the step is 5, the top 25, and there are 6 ticks.
    const int tepe = adim * std::max(1, (enCok + adim - 1) / adim);
    // The range and ticks are set only when the top changes, so an unchanged chart is not laid out
    // again.
    if (m_sayilar->max() != tepe) {
        m_sayilar->setRange(0, tepe);
        m_sayilar->setTickCount(tepe / adim + 1);
    }
}

void Tgunlukdurumform::kaydetClick()
{
    // An empty path means the save was cancelled, and nothing is written.
    const QString liste = m_kayitYeri(this);
    if (liste.isEmpty())
        return;
    // What is saved is the list as now shown, not a fresh read of the day.
    const QList<IceridekiZiyaret> &iceride = m_model->iceride();
    // The time stamp is passed only to the workbook; the CSV has none.
    const QString now = m_clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    const bool written = isWorkbook(liste) ? writeReportWorkbook(gunlukDurumRaporu(iceride), now, liste)
                                           : metniYaz(gunlukDurumCsv(iceride), liste);
    if (!written) {
        m_messages.error(QStringLiteral("Liste '%1' dosyasına yazılamadı.").arg(liste));
        return;
    }
    // The chart is saved only after the list was written. A PNG failure gets its own message and
    // leaves the saved list in place.
    const QString png = pngYeri(liste);
    if (!m_grafik->grab().save(png, "PNG"))
        m_messages.error(QStringLiteral("Grafik '%1' dosyasına yazılamadı.").arg(png));
}
