// Random chunks from the terminal line: the classifier, the hex-text
// conversion and the line's dispatch, which alone hands a chunk to the
// pass decision.

#include "fuzzcheck.h"
#include "linefixture.h"
#include "terminal/frames.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The reference for a card read: at least frameSize bytes, with 0xAB at both byte 6 and byte 7.
bool hasCardMark(const QByteArray &chunk)
{
    return chunk.size() >= frameSize && quint8(chunk.at(6)) == 0xAB && quint8(chunk.at(7)) == 0xAB;
}

void checkClassifier(const QByteArray &chunk)
{
    const bool card = Frame::isCardRead(chunk);
    require(card == hasCardMark(chunk), "a card read is a chunk with AB AB at bytes 6-7");
    require(!Frame::isAddressReport(chunk) || card, "an address report carries the card mark");
    require(Frame::isEndOfReports(chunk) == chunk.startsWith(QByteArray(3, '\0')),
            "the end of the reports is a chunk starting with three zero bytes");
    if (card) {
        const QString text = kartMetni(Frame::cardNumber(chunk));
        bool digits = false;
        // The text must be exactly ten digits that parse back to the card number, so short numbers
        // are padded with zeros.
        require(text.size() == 10 && text.toUInt(&digits) == Frame::cardNumber(chunk) && digits,
                "every card's text is ten digits that read back as its number");
    }
}

void checkHexText(const QByteArray &chunk)
{
    // Any text, read as Latin-1 or as UTF-8, must give exactly one frame's worth of bytes.
    require(hextotext(QString::fromLatin1(chunk)).size() == frameSize, "any text gives one frame");
    require(hextotext(QString::fromUtf8(chunk)).size() == frameSize, "any text gives one frame");
    if (chunk.size() < frameSize)
        return;
    QStringList pairs;
    // Writes the first frameSize bytes as space-separated hex pairs, for the round trip below.
    for (int i = 0; i < frameSize; ++i)
        pairs << inttohex(quint8(chunk.at(i)));
    require(hextotext(pairs.join(u' ')) == chunk.left(frameSize), "a frame's hex text gives the frame back");
}

// The line on a test database in card mode, with the pass decision
// replaced by a record of what reached it.
struct Line
{
    Line()
    {
        // Replaces the card handler, so each frame reaching the pass decision is recorded instead
        // of decided.
        f.terminals->line().setCardHandler([this](const QByteArray &frame) { decided << frame; });
    }

    LineFixture f;
    QList<QByteArray> decided;
};

void checkDispatch(const QByteArray &chunk)
{
    // One static line is shared by all inputs, so the record is cleared each time and card mode is
    // checked again.
    static Line line;
    require(line.f.terminals->sequence().gecismodu(), "the line is in card mode");
    line.decided.clear();
    line.f.port.feed(chunk);
    const QList<QByteArray> expected =
        hasCardMark(chunk) ? QList<QByteArray>{chunk.left(frameSize)} : QList<QByteArray>{};
    require(line.decided == expected, "only a chunk with the card mark reaches the pass decision, once");
    // Nothing may stay buffered and join the next input.
    require(line.f.port.waiting.isEmpty(), "the chunk is taken off the line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // QCoreApplication keeps references to argc and argv, so they are static and outlive the call.
    static int argc = 1;
    static char name[] = "fuzz_frames";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const QByteArray chunk(reinterpret_cast<const char *>(data), qsizetype(size));
    checkClassifier(chunk);
    checkHexText(chunk);
    checkDispatch(chunk);
    return 0;
}
