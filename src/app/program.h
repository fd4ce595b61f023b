#pragma once

#include "terminal/cardroad.h"

#include <QObject>
#include <QTimer>

#include <memory>

class Clock;
class ConnectionKeeper;
class Messages;
class PdksConnection;
class RunningErrors;
class Tanaform;
class Taraclarform;
class TdegisiklikGecmisiForm;
class Tayrintiliraporform;
class Tayarlarform;
class Tbolumform;
class Tdatalar;
class Tgunform;
class Tgunlukdurumform;
class Thesapform;
class Tkapiayarform;
class Tkesintiaktarform;
class Tpdksayarform;
class Tpersonelform;

// The application's windows and modules, created in start-up order and
// wired to each other: the main window first (it knows the installation
// folder and the settings file), then the data module, the card road on its
// own thread, then the windows that work on the data module. A PC set to
// serve the doors only makes the road, the live list, Günlük Durum and the
// terminal window, and none of the office windows.
class Program : public QObject
{
    Q_OBJECT

public:
    // makeLine makes the terminal line on the card road's thread.
    Program(const QString &kurulumklasoru, Messages &messages, CardRoad::LineFactory makeLine, const Clock &clock,
            QObject *parent = nullptr);
    ~Program() override;

    Tanaform &anaform() const { return *m_anaform; }
    Tdatalar *datalar() const { return m_datalar.get(); }
    Thesapform &hesapform() const { return *m_hesapform; }
    CardRoad *road() const { return m_road.get(); }
    RunningErrors &errors() const { return *m_errors; }
    Tkapiayarform *kapiayarform() const { return m_kapiayarform.get(); }
    Tayarlarform *ayarlarform() const { return m_ayarlarform.get(); }
    Tgunform *gunform() const { return m_gunform.get(); }
    Tpersonelform *personelform() const { return m_personelform.get(); }
    Tbolumform *bolumform() const { return m_bolumform.get(); }
    Tayrintiliraporform *ayrintiliraporform() const { return m_ayrintiliraporform.get(); }
    PdksConnection *pdks() const { return m_pdks.get(); }
    Tpdksayarform *pdksayarform() const { return m_pdksayarform.get(); }
    Taraclarform *araclarform() const { return m_araclarform.get(); }
    Tkesintiaktarform *kesintiaktarform() const { return m_kesintiaktarform.get(); }
    Tgunlukdurumform *gunlukdurumform() const { return m_gunlukdurumform.get(); }

    // Stops the card road, its read in flight finished, then closes the
    // results view and the connection and lets the data module go with the
    // windows that work on it. Safe to call again.
    void releaseData();

Q_SIGNALS:
    // The program is to end: the user confirmed it, or the line could not
    // be opened.
    void finished();

private:
    void startRoad(Messages &messages, const Clock &clock);
    void registerWindows();
    // A PC that serves the doors only opens no window that writes rules,
    // persons or deductions; their commands say why they are off.
    void refuseOfficeCommands();
    void registerOfficeWindows(Messages &messages, const Clock &clock);
    void registerPdks(Messages &messages, const Clock &clock);
    void registerKesintiAktar(Messages &messages, const Clock &clock);
    void registerGunlukDurum(Messages &messages, const Clock &clock);

    std::unique_ptr<RunningErrors> m_errors;
    std::unique_ptr<Tanaform> m_anaform;
    std::unique_ptr<Tdatalar> m_datalar;
    std::unique_ptr<Thesapform> m_hesapform;
    std::unique_ptr<CardRoad> m_road;
    std::unique_ptr<ConnectionKeeper> m_connectionKeeper;
    std::unique_ptr<QTimer> m_lateStart;
    std::unique_ptr<Tkapiayarform> m_kapiayarform;
    std::unique_ptr<Tayarlarform> m_ayarlarform;
    std::unique_ptr<Tgunform> m_gunform;
    std::unique_ptr<Tbolumform> m_bolumform;
    std::unique_ptr<Tpersonelform> m_personelform;
    std::unique_ptr<Tayrintiliraporform> m_ayrintiliraporform;
    std::unique_ptr<PdksConnection> m_pdks;
    std::unique_ptr<Tpdksayarform> m_pdksayarform;
    std::unique_ptr<Taraclarform> m_araclarform;
    std::unique_ptr<TdegisiklikGecmisiForm> m_degisiklikform;
    std::unique_ptr<Tkesintiaktarform> m_kesintiaktarform;
    std::unique_ptr<Tgunlukdurumform> m_gunlukdurumform;
};
