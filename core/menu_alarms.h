// How the front panel names an alarm: "A", layer digit, channel digit and a letter for the
// alarm bit, with the package shown on the indicator. The slot ranges are the instrument's
// own and do not follow the record layout everywhere; they are reproduced as it shows them.
#pragma once

namespace kt {

// Layer digit of an alarm slot (1..10), 0 for a slot outside the layer ranges.
int alarmLayerDigit(int slot);
// Package of an alarm slot for the indicator, 0 for none.
int alarmPackage(int slot);
// Channel number shown for an alarm slot (may be any integer for slots no block uses).
int alarmChannel(int slot);
// Letter of an alarm bit 1..32.
char alarmLetter(int bit);
// The four characters "A", layer, channel, letter (plus terminator) into out[5].
void alarmCodeText(int slot, int bit, char* out);

}  // namespace kt
