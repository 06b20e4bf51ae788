// What the operator is told about the selected register beside the grid: how its value is kept
// in the instrument, its range and whether the instrument lets it be changed. All of it comes
// from the instrument's own parameter descriptors.
#pragma once

#include <optional>
#include <string>

#include "regscope/catalogue/catalogue.h"
#include "resources/message.h"

namespace kt::regscope {

struct RegisterInfo {
    ParamType wireType = ParamType::Word;
    int kindTextId = 0;     // string id of the value kind
    bool hasRange = false;
    float min = 0;
    float max = 0;
    bool readOnly = false;
};

RegisterInfo registerInfo(const RegisterRef& ref);

// A value the instrument would not accept for the register: outside its range.
bool outsideRange(const RegisterInfo& info, double value);

// The question asked before a value outside the range is sent, the numbers written as short
// as they read back ("10000", "0.5", not "10000.000000").
Message rangeQuestion(float value, float min, float max);
std::string shortNumber(float value);

// One line for the window, e.g. "Słowo (16 bitów) · zakres 0 … 9999 · tylko do odczytu".
std::string describe(const RegisterInfo& info);

}  // namespace kt::regscope
