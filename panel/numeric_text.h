// The numeric-text rule lives with the emulator model in core/, so that the window and
// kt350sim read a typed number alike; this header stays for the widgets' includes.
#pragma once

#include "core/numeric_text.h"
