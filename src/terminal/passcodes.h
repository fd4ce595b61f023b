#pragma once

#include <QString>

// The codes a card read leaves in its records and sends to its terminal,
// and the texts every window shows for them.

// hareketler.gecisdurum
enum PassStatus {
    EntryAllowed = 1,
    EntryRefused = 2,
    ExitAccepted = 3,
    ExitUnknownCard = 4,
    NoDoor = 5,
};

// hareketler.durummesaj and personel_giriscikis.mesaj
enum PassMessage {
    CountReached = 1,
    MinutesReached = 2,
    NoRuleNow = 3,
    NoPlan = 4,
    NoGroup = 5,
    UnknownCard = 6,
    Granted = 7,
    UnknownTerminal = 8,
    DuringBreak = 9,
    NoEntryFound = 10,
};

// The code of a terminal's reply. The terminals know no accepted exit: it
// opens the door as an allowed entry does.
enum ReplyCode {
    OpenDoor = 1,
    RefuseEntry = 2,
    RefuseUnknownCard = 4,
    RefuseNoDoor = 5,
};

// The reply code of a pass status; a value outside the table goes as it is.
int replyCode(int status);

// Empty for a value outside the table.
QString gecisDurumText(int status);
QString durumMesajText(int message);
