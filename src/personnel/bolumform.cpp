/*
 * Keeps one EditorGrid per code table in a stack whose page index equals the CodeTable value, so
 * setCodeTable switches the caption and the page by the same number. Closing saves the page shown.
 */
#include "personnel/bolumform.h"

#include "widgets/navigatoractions.h"

#include "data/datalar.h"
#include "widgets/editorgrid.h"

#include <QStackedWidget>
#include <QVBoxLayout>

Tbolumform::Tbolumform(Tdatalar &datalar, Messages &messages, QWidget *parent)
    : QDialog(parent)
    , m_lists(new QStackedWidget(this))
{
    // One list per code table, in the order of CodeTable.
    for (DataTable *codes : {datalar.sirkettable(), datalar.departmantable(), datalar.bolumtable()}) {
        auto *list =
            new EditorGrid(*codes, {{QStringLiteral("aciklama"), QStringLiteral("Açıklama"), 0}}, messages, this);
        useNavigatorActions(*list, QStringLiteral("aciklama"), messages);
        m_lists->addWidget(list);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    // Starts on the company codes until told otherwise.
    setCodeTable(CodeTable::Sirket);
    resize(360, 420);
}

void Tbolumform::setCodeTable(CodeTable table)
{
    static const QStringList captions{QStringLiteral("Şirket Kodları"), QStringLiteral("Departman Kodları"),
                                      QStringLiteral("Bölüm Kodları")};
    // int(table) indexes both the captions and the stack: Bolum, value 2, gives Bölüm Kodları and
    // the third list.
    setWindowTitle(captions.at(int(table)));
    m_lists->setCurrentIndex(int(table));
}

void Tbolumform::ShowCodeTable(CodeTable table)
{
    setCodeTable(table);
    exec();
}

EditorGrid *Tbolumform::kodlist() const
{
    return static_cast<EditorGrid *>(m_lists->currentWidget());
}

void Tbolumform::done(int result)
{
    EditorGrid *codes = kodlist();
    // Only the list shown is checked and saved; a failed save returns without done(), which keeps
    // the window open.
    if (!codes->table().isDirty() || codes->save())
        QDialog::done(result);
}
