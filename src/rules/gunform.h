#pragma once

#include <QDialog>

class EditorGrid;
class Messages;
class QPushButton;
class Tdatalar;
class Tmolaform;

// The day-type window: edits the day types and the time-window rules of the
// current one, and opens the break window on its breaks. Selecting a day
// type moves the shared day-type list, so every list that follows it
// follows. Rows begun with "Yeni" are remembered per list until saved,
// cancelled or deleted.
class Tgunform : public QDialog
{
    Q_OBJECT

public:
    Tgunform(Tdatalar &datalar, Messages &messages, QWidget *parent = nullptr);

    EditorGrid *gunlist() const { return m_gunlist; }
    EditorGrid *detaylist() const { return m_detaylist; }
    QPushButton *molabuton() const { return m_molabuton; }
    Tmolaform *molaform() const { return m_molaform; }

    // Closing stores what is typed and not stored yet; a refusal is shown
    // and keeps the window open on that row.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildDayTypes();
    void buildRules();

    void gunyenibutonClick();
    void gunkaydetbutonClick();
    void guncikisbutonClick();
    void guniptalbutonClick();
    void guntazelebutonClick();
    void molabutonClick();
    void detayyenibutonClick();
    void detaykaydetbutonClick();
    void detaysilbutonClick();
    void detayiptalbutonClick();
    void detaytazelebutonClick();

    Tdatalar &m_datalar;
    Messages &m_messages;
    EditorGrid *m_gunlist;
    EditorGrid *m_detaylist;
    QPushButton *m_molabuton;
    Tmolaform *m_molaform;
};
