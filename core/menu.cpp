#include "core/menu.h"

namespace kt {

void resetMenu() {}
void displayTask() {}
bool inProgrammingMode() { return false; }
void selectValidFrontPanelInput() {}
void menuToDeviceParams() {}

}  // namespace kt
