#include "core/menu.h"

namespace kt {

void resetMenu() {}
void displayTask() {}
bool inProgrammingMode() { return false; }
void selectValidFrontPanelInput() {}
void menuToDeviceParams() {}
void parameterChanged(const void*, int) {}

}  // namespace kt
