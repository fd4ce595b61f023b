#pragma once

class DataTable;
class IniFile;
class Messages;
class PdksConnection;
class QSqlDatabase;
class Thesapform;

// The synchronisation as the windows run it, on connection: the shared
// progress window shows "Personeller PDKS ile eşitleniyor..." and advances
// per PDKS row, and the windows' personnel view is read again afterwards,
// so that the persons added show. False when the run stopped with a
// message.
bool personelesitle(const QSqlDatabase &connection, DataTable &shownPersons, PdksConnection &pdks,
                    const IniFile &ayardosyasi, Messages &messages, Thesapform &hesapform);
