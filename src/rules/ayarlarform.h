#pragma once

#include <QDialog>

#include <functional>

class Clock;
class EditorGrid;
class Messages;
class QPushButton;
class QTableView;
class Tdatalar;
class Tplanlamaform;

// The working groups and the plan calendar of the current group.
class Tayarlarform : public QDialog
{
    Q_OBJECT

public:
    // gunformAc opens the day-type window.
    Tayarlarform(Tdatalar &datalar, Messages &messages, const Clock &clock, std::function<void()> gunformAc,
                 QWidget *parent = nullptr);

    EditorGrid *grup() const { return m_grup; }
    EditorGrid *plan() const { return m_plan; }
    QTableView *gruplist() const;
    QTableView *planlist() const;
    QPushButton *tumsilbuton() const { return m_tumsilbuton; }
    QPushButton *BitBtn3() const { return m_BitBtn3; }
    QPushButton *BitBtn1() const { return m_BitBtn1; }
    Tplanlamaform *planlamaform() const { return m_planlamaform; }

    // Closing stores what is typed and not stored yet; a refusal is shown
    // and keeps the window open on that row.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *framed(const QString &title, QWidget *contents);
    // The id of the current group, or nothing while it is not stored (or
    // there is none): plan rows need a stored group.
    QVariant currentGrupId() const;
    // True when there is a stored current group; warns otherwise.
    bool requireStoredGrup();

    void yenigrupClick();
    void kaydetgrupClick();
    void silgrupClick();
    void iptalgrupClick();
    void yeniplanClick();
    void kaydetplanClick();
    void silplanClick();
    void tazeleClick();
    void tumsilbutonClick();

    Tdatalar &m_datalar;
    Messages &m_messages;
    std::function<void()> m_gunformAc;
    EditorGrid *m_grup;
    EditorGrid *m_plan;
    QPushButton *m_tumsilbuton;
    QPushButton *m_BitBtn3;
    QPushButton *m_BitBtn1;
    Tplanlamaform *m_planlamaform;
};
