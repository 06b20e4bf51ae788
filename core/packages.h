// The package model: which kind of package sits where, and how many channels it carries.
#pragma once

namespace kt {

// Kind of the package in slot 1..3 (slotPackage1..3); 0 for any other position.
int slotKind(int slot);

// Channels a Q700 package of the given kind carries: 8 for kind 1; 3 for 2, 8, 9; 4 for 4;
// 2 for 3, 5, 6, 7; none otherwise.
int q700ChannelCount(int kind);

}  // namespace kt
