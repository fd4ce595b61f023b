#pragma once

// The windows ask for Tahoma, MS Sans Serif and Arial; where those are not
// installed, Debian's look-alikes stand in for them.
void substituteMissingFonts();
