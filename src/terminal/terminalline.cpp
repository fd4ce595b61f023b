/*
 * Handles the system's side of the terminal line. Each received chunk is read at once and,
 * depending on the sequence's gecismodu, either handed to the card handler as a card read or
 * checked for address reports and the end-of-reports frame. Address reports become rows of
 * cihazlar, numbered by the sequence's takeReport(). Overflow from a line that never falls silent
 * is reported once per burst, while the dropped bytes are counted each time. storedTerminals reads
 * the stored rows back in id order.
 */
#include "terminal/terminalline.h"

#include "base/runningerrors.h"
#include "data/databaseerror.h"
#include "data/doorconnection.h"
#include "terminal/frames.h"
#include "terminal/linesequence.h"
#include "terminal/serialline.h"

#include <QSqlError>
#include <QSqlQuery>

TerminalLine::TerminalLine(SerialLine &comPort, LineSequence &sequence, DoorConnection &door, RunningErrors &errors,
                           QObject *parent)
    : QObject(parent)
    , m_comPort(comPort)
    , m_sequence(sequence)
    , m_door(door)
    , m_errors(errors)
{
    connect(&m_comPort, &SerialLine::received, this, &TerminalLine::ComPortRxChar);
    connect(&m_comPort, &SerialLine::bytesDropped, this, &TerminalLine::takeDroppedBytes);
    // A device lost amid noise ends its burst with nothing to hand over.
    connect(&m_comPort, &SerialLine::lost, this, [this] { m_overflowing = false; });
}

void TerminalLine::setCardHandler(std::function<void(const QByteArray &)> handler)
{
    m_cardHandler = std::move(handler);
}

void TerminalLine::ComPortRxChar(int count)
{
    const QByteArray chunk = m_comPort.read(count);
    // A chunk that was read ends the burst, so the next overflow is reported again.
    m_overflowing = false;
    // Every frame started after the first is counted as dropped: with frame size f, a chunk of 2f
    // bytes gives (2f−1)/f = 1 and one of 2f+1 bytes gives 2.
    if (chunk.size() > frameSize)
        m_errors.dropFrames((chunk.size() - 1) / frameSize);
    if (m_sequence.gecismodu()) {
        // Only the first frame goes to the handler; with no handler set, card reads are ignored.
        if (Frame::isCardRead(chunk) && m_cardHandler)
            takeCardRead(chunk.left(frameSize));
    } else {
        if (Frame::isAddressReport(chunk))
            takeAddressReport(chunk);
        // Both checks run on the same chunk independently of each other.
        if (Frame::isEndOfReports(chunk))
            m_sequence.finishReports();
    }
}

void TerminalLine::takeDroppedBytes(int count)
{
    // Only the first drop of a burst is reported; later ones are only counted.
    if (!m_overflowing)
        m_errors.report(QStringLiteral("Terminal hattı susmadan veri gönderiyor (gürültü ya da arızalı bir cihaz); "
                                       "bekleyen %1 baytın ötesi atılıyor, hat susunca kartlar yine okunur.")
                            .arg(SerialLine::waitingLimit));
    m_overflowing = true;
    m_errors.dropBytes(count);
}

void TerminalLine::takeCardRead(const QByteArray &frame)
{
    try {
        m_cardHandler(frame);
    } catch (const DatabaseError &error) {
        // Other database errors are reported, and the read stays unanswered.
        if (!error.connectionLost()) {
            m_errors.report(error.text());
            return;
        }
        // Whether a commit under way was stored is unknown; the read stays
        // unanswered either way.
        m_door.markLost(error.text());
        // Counts the read that went unanswered because the connection was lost.
        m_errors.dropRead();
    }
}

void TerminalLine::takeAddressReport(const QByteArray &chunk)
{
    const int number = m_sequence.takeReport();
    // A zero from takeReport() stores no row.
    if (number == 0)
        return;
    QSqlQuery insert(m_door.baglanti());
    const bool ofLine = m_door.tablesKnowLines();
    // A line alone numbers the ids from 1 after the addressing run emptied
    // the table, where the doors set up before the run expect them; beside
    // other lines the table's counter gives them (null does).
    if (ofLine) {
        // The placeholders are positional: the line is bound first for the subquery's hat<>?, then
        // the number, address and name, and the line again for the hat column.
        insert.prepare(QStringLiteral("insert into cihazlar (id, cihazno, cihazadres, cihazadi, hat) "
                                      "select if(exists(select 1 from cihazlar where hat<>?), null, "
                                      "coalesce(max(id), 0) + 1), ?, ?, ?, ? from cihazlar"));
        insert.addBindValue(m_door.line());
    } else {
        // Ids run from max(id)+1, so an empty table starts at 1.
        insert.prepare(QStringLiteral("insert into cihazlar (id, cihazno, cihazadres, cihazadi) "
                                      "select coalesce(max(id), 0) + 1, ?, ?, ? from cihazlar"));
    }
    insert.addBindValue(number);
    // The report's first byte is the terminal's address.
    insert.addBindValue(quint8(chunk.at(0)));
    insert.addBindValue(QStringLiteral("Cihaz%1").arg(number));
    if (ofLine)
        insert.addBindValue(m_door.line());
    if (!insert.exec()) {
        m_errors.report(insert.lastError().text());
        return;
    }
    // Emitted only after the row was inserted.
    Q_EMIT terminalStored();
}

void TerminalLine::cihazagonder(quint8 terminal, int status)
{
    // A failed write leaves the terminal unanswered and reports the port's error text.
    if (!m_comPort.write(Frame::reply(terminal, status)))
        m_errors.report(QStringLiteral("Cihaza cevap gönderilemedi: %1").arg(m_comPort.errorString()));
}

QList<StoredTerminal> storedTerminals(DoorConnection &door, RunningErrors &errors)
{
    QSqlQuery query(door.baglanti());
    QList<StoredTerminal> stored;
    // The always-true 1=1 gives lineCondition() a where clause to add to.
    if (!query.exec(QStringLiteral("select cihazadres, cihazno from cihazlar where 1=1") + door.lineCondition()
                    + QStringLiteral(" order by id"))) {
        // A lost server is told once, by whoever keeps the connection.
        if (isConnectionLoss(query.lastError()))
            door.markLost(query.lastError().text());
        else
            errors.report(query.lastError().text());
        return stored;
    }
    while (query.next())
        stored << StoredTerminal{query.value(0).toInt(), query.value(1).toInt()};
    return stored;
}
