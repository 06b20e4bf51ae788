// String ids of Regscope's table (resources/regscope_strings.cpp). Regscope's ids are its
// own: the same number may mean another text in Zurediroz's table.
#pragma once

namespace kt {

constexpr int kRegscopeStrAboutItem = 101;   // the system menu's about item
constexpr int kRegscopeStrAppTitle = 9001;

}  // namespace kt
