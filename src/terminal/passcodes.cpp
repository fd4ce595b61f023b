/*
 * Maps a card read's pass status to the code sent to its terminal, and turns status and message
 * codes into display texts; both text tables start at code 1.
 */
#include "terminal/passcodes.h"

#include <QStringList>

int replyCode(int status)
{
    // Only ExitAccepted changes value: status 3 goes out as 1, like an allowed entry, while 2, 4
    // and 5 keep their numbers.
    switch (status) {
    case EntryAllowed:
    case ExitAccepted:
        return OpenDoor;
    case EntryRefused:
        return RefuseEntry;
    case ExitUnknownCard:
        return RefuseUnknownCard;
    case NoDoor:
        return RefuseNoDoor;
    default:
        return status;
    }
}

QString gecisDurumText(int status)
{
    static const QStringList texts{
        QStringLiteral("Giriş - İzin Verildi"), QStringLiteral("Giriş - İzin Verilmedi"),
        QStringLiteral("Çıkış - İzin Verildi"), QStringLiteral("Çıkış- İzin Verilmedi"),
        QStringLiteral("Tanımsız Kapı"),
    };
    // Code 1 is index 0; value() gives an empty string for 0, negatives or codes past the end.
    return texts.value(status - 1);
}

QString durumMesajText(int message)
{
    static const QStringList texts{
        QStringLiteral("Giriş Hakkı Dolmuş"), QStringLiteral("Süresi Dolmuş "),  QStringLiteral("Günlük Plan Boş"),
        QStringLiteral("Plan Yapılmamış"),    QStringLiteral("Hesap Grubu Yok"), QStringLiteral("Tanımsız Personel"),
        QStringLiteral("Geçiş İzni Verildi"), QStringLiteral("Tanımsız Cihaz"),  QStringLiteral("Mola sırasında giriş"),
        QStringLiteral("Giriş Bulunamadı"),
    };
    return texts.value(message - 1);
}
