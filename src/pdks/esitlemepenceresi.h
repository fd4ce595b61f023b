#pragma once

class IniFile;
class Messages;
class PdksConnection;
class Tdatalar;
class Thesapform;

// The synchronisation as the windows run it: the shared progress window
// shows "Personeller PDKS ile eşitleniyor..." and advances per PDKS row.
// False when the run stopped with a message.
bool personelesitle(Tdatalar &datalar, PdksConnection &pdks, const IniFile &ayardosyasi, Messages &messages,
                    Thesapform &hesapform);
