// String ids of Regscope's table (resources/regscope_strings.cpp). Regscope's ids are its
// own: the same number may mean another text in Zurediroz's table.
#pragma once

namespace kt {

constexpr int kRegscopeStrAboutItem = 101;   // the system menu's about item
constexpr int kRegscopeStrAppTitle = 9001;

// the shell's dialogs: the about box and the language dialog share their text ids with
// Zurediroz's table (9040..9043), so one dialog serves both programs
constexpr int kRegscopeStrVersionLine = 61932;   // "Regscope wersja %d.%02d"
// port settings (dialog 130)
constexpr int kRegscopeStrNoPortChosen = 61934;     // "Nie wybrano żadnego portu."
constexpr int kRegscopeStrNoSpeedSet = 61935;       // "Nie ustawiono prędkości."
constexpr int kRegscopeStrNoParitySet = 61939;      // "Nie ustawiono parzystości"
constexpr int kRegscopeStrNoStopBitsSet = 61940;    // "Nie wybrano bitów stopu"

}  // namespace kt
