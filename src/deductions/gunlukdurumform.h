#pragma once

#include "deductions/gunlukdurumsorgu.h"

#include <QWidget>

#include <functional>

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
// beside the main window; while shown it follows every stored card read and
// reads the day again once a minute, so that the minutes grow.
class Tgunlukdurumform : public QWidget
{
    Q_OBJECT

public:
    // Asks where the list goes as CSV; the chart goes beside it as PNG under
    // the same name. Empty: nothing is saved.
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

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *icerideKutusu();
    void grafigiKur();
    QWidget *sayaclar();
    void grafigiCiz(const GunlukDurum &durum);
    void kaydetClick();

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
    // Coalesces a burst of stored reads into one reading after the burst.
    QTimer *m_okumaSonrasi;
    bool m_okunamadi = false;
};
