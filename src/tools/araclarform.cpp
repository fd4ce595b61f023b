/*
 * Builds the tools dialog: the two PDKS transfer buttons sit side by side in a framed group,
 * followed by the connection-settings and change-history buttons, a separator and a right-aligned
 * close button. Each of the four tool buttons runs its matching callback from Actions when
 * clicked. "Kapat" rejects the dialog.
 */
#include "tools/araclarform.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Taraclarform::Taraclarform(Actions actions, QWidget *parent)
    : QDialog(parent)
    , m_BitBtn1(new QPushButton(QStringLiteral("Kesintileri PDKS'ye Gönder"), this))
    , m_BitBtn2(new QPushButton(QStringLiteral("Personel Eşitle"), this))
    , m_BitBtn3(new QPushButton(QStringLiteral("PDKS bağlantı Ayarları"), this))
    , m_Button1(new QPushButton(QStringLiteral("Kapat"), this))
    , m_gecmis(new QPushButton(QStringLiteral("Değişiklik Geçmişi"), this))
{
    setWindowTitle(QStringLiteral("Araçlar"));
    auto *frame = new QGroupBox(QStringLiteral("Araçlar"), this);
    auto *pair = new QHBoxLayout(frame);
    pair->addWidget(m_BitBtn1);
    pair->addWidget(m_BitBtn2);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_BitBtn3);
    layout->addWidget(m_gecmis);
    layout->addWidget(line);
    layout->addWidget(m_Button1, 0, Qt::AlignRight);
    // Without this a focused button would become the dialog's default and Enter would click it.
    for (QPushButton *button : {m_BitBtn1, m_BitBtn2, m_BitBtn3, m_gecmis, m_Button1})
        button->setAutoDefault(false);

    // Each button gets its own copy of the callback, so it outlives the Actions argument; an empty
    // callback makes the click do nothing.
    const auto runs = [](const std::function<void()> &action) {
        return [action] {
            if (action)
                action();
        };
    };
    connect(m_BitBtn1, &QPushButton::clicked, this, runs(actions.kesintiAktar));
    connect(m_BitBtn2, &QPushButton::clicked, this, runs(actions.personelEsitle));
    connect(m_BitBtn3, &QPushButton::clicked, this, runs(actions.pdksAyarlari));
    connect(m_gecmis, &QPushButton::clicked, this, runs(actions.degisiklikGecmisi));
    // Closing rejects, so exec() returns QDialog::Rejected.
    connect(m_Button1, &QPushButton::clicked, this, &QDialog::reject);
}
