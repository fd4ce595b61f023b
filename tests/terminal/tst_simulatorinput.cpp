/*
 * Tests the simulator's two input parsers. parseCommand reads one line of standard input into a
 * card, quit, blank or invalid command. OptionParser reads the command line into a run with its
 * device or pseudo-terminal link and terminal addresses, a help request or an error with its text.
 * Each is fed a table of lines or arguments and checked field by field.
 */
#include "terminal/simulator/command.h"
#include "terminal/simulator/options.h"

#include <QTest>

class TestSimulatorInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void command_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<uint>("cardNumber");
        QTest::newRow("card") << "card 1 100001" << int(Command::Card) << 1 << 100001u;
        // Leading and trailing blanks, tabs between words and a closing carriage return are all
        // accepted.
        QTest::newRow("extra blanks, CR") << "  card\t5   7 \r" << int(Command::Card) << 5 << 7u;
        // 255 and 4294967295 are the largest terminal and card numbers that parse. One more in
        // either, as the next rows show, is invalid.
        QTest::newRow("largest card") << "card 255 4294967295" << int(Command::Card) << 255 << 4294967295u;
        QTest::newRow("quit") << "quit" << int(Command::Quit) << 0 << 0u;
        QTest::newRow("blank") << "   " << int(Command::Blank) << 0 << 0u;
        QTest::newRow("terminal too big") << "card 256 1" << int(Command::Invalid) << 0 << 0u;
        QTest::newRow("negative terminal") << "card -1 1" << int(Command::Invalid) << 0 << 0u;
        QTest::newRow("negative card") << "card 5 -1" << int(Command::Invalid) << 0 << 0u;
        QTest::newRow("card beyond 32 bits") << "card 5 4294967296" << int(Command::Invalid) << 0 << 0u;
        // Card numbers are read only in decimal: a 0x prefix makes the line invalid.
        QTest::newRow("card in hex") << "card 5 0x10" << int(Command::Invalid) << 0 << 0u;
        QTest::newRow("missing card") << "card 5" << int(Command::Invalid) << 0 << 0u;
        QTest::newRow("unknown word") << "swipe 5 1" << int(Command::Invalid) << 0 << 0u;
        // quit must stand alone, and any following word makes the line invalid.
        QTest::newRow("quit with words") << "quit now" << int(Command::Invalid) << 0 << 0u;
    }
    void command()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(int, terminal);
        QFETCH(uint, cardNumber);
        const Command parsed = parseCommand(line);
        QCOMPARE(int(parsed.kind), kind);
        // An invalid line leaves terminal and card number at zero, which the data rows expect.
        QCOMPARE(int(parsed.terminal), terminal);
        QCOMPARE(parsed.cardNumber, cardNumber);
        // The problem text is empty exactly when the command is not Invalid.
        QCOMPARE(parsed.problem.isEmpty(), kind != Command::Invalid);
    }

    // Exactly one of --port and --pty must be given, and --addresses is required. Addresses are
    // comma-separated, in hex or decimal with blanks allowed, each from 0 to 255, with no empty
    // entry and no value twice. Each error row gives a fragment the error text must contain.
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QList<quint8>>("addresses");
        QTest::addColumn<QString>("error");
        const QList<quint8> none;
        // Addresses keep the given order and may mix hex with decimal, and a blank after a comma
        // is allowed: "0x11,0x2a, 60" gives 17, 42 and 60.
        QTest::newRow("pty") << QStringList{"--pty", "/tmp/tty", "--addresses", "0x11,0x2a, 60"}
                             << int(OptionParser::Run) << ""
                             << "/tmp/tty" << QList<quint8>{0x11, 0x2A, 60} << "";
        QTest::newRow("device") << QStringList{"--port", "/dev/ttyUSB0", "--addresses", "255"} << int(OptionParser::Run)
                                << "/dev/ttyUSB0"
                                << "" << QList<quint8>{255} << "";
        QTest::newRow("help") << QStringList{"--help"} << int(OptionParser::Help) << ""
                              << "" << none << "";
        QTest::newRow("both ends") << QStringList{"--port", "/dev/ttyS0", "--pty", "/tmp/tty", "--addresses", "1"}
                                   << int(OptionParser::Error) << ""
                                   << "" << none << "either --port";
        QTest::newRow("no end") << QStringList{"--addresses", "1"} << int(OptionParser::Error) << ""
                                << "" << none << "either --port";
        QTest::newRow("no addresses") << QStringList{"--pty", "/tmp/tty"} << int(OptionParser::Error) << ""
                                      << "" << none << "--addresses";
        QTest::newRow("bad address") << QStringList{"--pty", "/tmp/tty", "--addresses", "0x11,0x1G"}
                                     << int(OptionParser::Error) << ""
                                     << "" << none << "'0x1G'";
        QTest::newRow("address too big") << QStringList{"--pty", "/tmp/tty", "--addresses", "0x100"}
                                         << int(OptionParser::Error) << ""
                                         << "" << none << "'0x100'";
        QTest::newRow("empty address") << QStringList{"--pty", "/tmp/tty", "--addresses", "1,,2"}
                                       << int(OptionParser::Error) << ""
                                       << "" << none << "''";
        // Duplicates are found by value, so 0x11 and 17 are the same address.
        QTest::newRow("address twice") << QStringList{"--pty", "/tmp/tty", "--addresses", "0x11,17"}
                                       << int(OptionParser::Error) << ""
                                       << "" << none << "'17' is given twice";
        QTest::newRow("unknown option") << QStringList{"--baud", "19200"} << int(OptionParser::Error) << ""
                                        << "" << none << "baud";
    }
    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, outcome);
        QFETCH(QString, device);
        QFETCH(QString, link);
        QFETCH(QList<quint8>, addresses);
        QFETCH(QString, error);
        OptionParser parser;
        // The program name comes first because parse takes the full argument list, including its
        // first entry.
        QCOMPARE(int(parser.parse(QStringList{"nimbora-terminal-sim"} + arguments)), outcome);
        // An empty expected fragment is contained in any text, so run and help rows do not check
        // the error text.
        QVERIFY2(parser.errorText().contains(error), qPrintable(parser.errorText()));
        // Only a run carries options worth comparing.
        if (outcome != OptionParser::Run)
            return;
        QCOMPARE(parser.options().device, device);
        QCOMPARE(parser.options().ptyLink, link);
        QCOMPARE(parser.options().addresses, addresses);
    }
};

QTEST_GUILESS_MAIN(TestSimulatorInput)
#include "tst_simulatorinput.moc"
