#pragma once

#include "deductions/gunlukdurumsorgusu.h"

#include <QWidget>

#include <functional>
#include <optional>

class Clock;
class IcerideListesi;
class Messages;
class RunningErrors;
class QBarSeries;
class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class QValueAxis;
class Tdatalar;

// "Günlük Durum": who is inside a toilet now and for how long, today's
// visits per hour and door, and the day's counters. A window of its own
// beside the main window; while shown it takes in every stored card read as
// the read tells it, without reading the day again, and reads the day once
// a minute, so that the minutes grow and rows written elsewhere show.
class Tgunlukdurumform : public QWidget
{
    Q_OBJECT

public:
    // Asks where the list goes: as an Excel workbook when the name ends in
    // .xlsx, else as CSV; the chart goes beside it as PNG under the same name.
    // Empty: nothing is saved.
    using KayitYeri = std::function<QString(QWidget *parent)>;

    // A refresh runs on its own after reads and once a minute; its failures go
    // to errors, the display that never blocks.
    Tgunlukdurumform(Tdatalar &datalar, Messages &messages, RunningErrors &errors, const Clock &clock,
                     QWidget *parent = nullptr);

    void setKayitYeri(KayitYeri kayitYeri) { m_kayitYeri = std::move(kayitYeri); }

    QTableView *liste() const { return m_liste; }
    const IcerideListesi &icerideListesi() const { return *m_model; }
    QChartView *grafik() const { return m_grafik; }
    QLabel *ziyaretSayisi() const { return m_ziyaretSayisi; }
    QLabel *reddedilenGiris() const { return m_reddedilenGiris; }
    QLabel *asimdakiKisi() const { return m_asimdakiKisi; }
    QPushButton *kaydet() const { return m_kaydet; }

    // Reads the day again and shows it. A failure leaves the last figures in
    // place and is shown through messages once, not again at every reading
    // until one succeeds.
    void yenile();
    // A stored read, as Tdatalar::readStored tells it.
    void okumaGeldi(const StoredRead &okuma);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *icerideKutusu();
    void grafigiKur();
    QWidget *sayaclar();
    void goster();
    void grafigiCiz(const GunlukDurum &durum);
    void okunamadi(const QString &text);
    void kaydetClick();

    Tdatalar &m_datalar;
    Messages &m_messages;
    RunningErrors &m_errors;
    const Clock &m_clock;
    GunlukDurumSorgusu m_sorgu;
    KayitYeri m_kayitYeri;
    IcerideListesi *m_model;
    QTableView *m_liste;
    QChart *m_chart;
    QChartView *m_grafik;
    QBarSeries *m_series;
    QValueAxis *m_sayilar;
    QLabel *m_ziyaretSayisi;
    QLabel *m_reddedilenGiris;
    QLabel *m_asimdakiKisi;
    QPushButton *m_kaydet;
    QTimer *m_dakika;
    // The day as last read, with every stored read since taken in.
    std::optional<GunlukVeri> m_veri;
    bool m_okunamadi = false;
};
