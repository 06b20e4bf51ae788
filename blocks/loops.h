// The control loops' entry points used outside the loop pass (menu, programs, multi-variable
// blocks).
#pragma once

namespace kt {

// Applies a mode request to loop c (0..7) with every mode rule: cascade, BACKUP, tuning,
// algorithm 18, feed-forward resynchronisation.
void setMode(int c, int newMode);

}  // namespace kt
