// Regscope's own texts beside the register grid, by id in Regscope's string table.
#pragma once

#include <string_view>

#include "resources/string_table.h"

namespace kt::regscope {

constexpr int kStrKindFloat = 62001;
constexpr int kStrKindInt16 = 62002;
constexpr int kStrKindInt8 = 62003;
constexpr int kStrKindHex16 = 62004;
constexpr int kStrKindShownOnly = 62005;
constexpr int kStrKindRsb = 62006;
constexpr int kStrRangeWord = 62007;
constexpr int kStrReadOnly = 62008;
constexpr int kStrOutOfRangeQuestion = 62009;
constexpr int kStrFilterLabel = 62010;
constexpr int kStrSendAnyway = 62011;
constexpr int kStrTypeByte = 62012;
constexpr int kStrTypeWord = 62013;
constexpr int kStrTypeFloat = 62014;
constexpr int kStrMenuProgram = 62020;
constexpr int kStrMenuPortSettings = 62021;
constexpr int kStrMenuLanguage = 62022;
constexpr int kStrMenuClose = 62023;
constexpr int kStrMenuHelp = 62024;
constexpr int kStrMenuAbout = 62025;
constexpr int kStrLabelNetwork = 62026;
constexpr int kStrLabelRegister = 62027;
constexpr int kStrLabelValue = 62028;
constexpr int kStrRadioRead = 62029;
constexpr int kStrRadioWrite = 62030;

inline std::string_view browserText(int id) { return programStrings().text(id); }

}  // namespace kt::regscope
