// The face rules live with the emulator model in core/, so that the window and kt350sim
// share them; this header stays for the widgets' includes.
#pragma once

#include "core/face_rules.h"
