#pragma once

#include <QDialog>

class EditorGrid;
class Messages;
class Tdatalar;

// The break window: edits the breaks of the day type that is current in the
// shared day-type list. A break begun with "Yeni" is remembered in the data
// module's pending-new flag, which the group editor shares.
class Tmolaform : public QDialog
{
    Q_OBJECT

public:
    Tmolaform(Tdatalar &datalar, Messages &messages, QWidget *parent = nullptr);

    EditorGrid *molalist() const { return m_molalist; }

    // Closing stores a break typed and not stored yet; a refusal is shown
    // and keeps the window open on that row.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void molayenibutonClick();
    void molakaydetbutonClick();
    void molasilbutonClick();
    void molaiptalbutonClick();
    void molatazelebutonClick();

    Tdatalar &m_datalar;
    Messages &m_messages;
    EditorGrid *m_molalist;
};
