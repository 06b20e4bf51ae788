// Any key sequence over any configuration keeps the display task inside its records and its
// rows: random keys, random packages and random parameter values, under the sanitizers.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/descriptors.h"
#include "core/memory.h"
#include "core/params.h"
#include "tests/support/menu_fixture.h"

namespace kt {
namespace {

class MenuRobustnessTest : public test::MenuTest {};

TEST_F(MenuRobustnessTest, RandomKeysAndParametersStayInBounds) {
    std::mt19937 rng(350);
    std::uniform_int_distribution<int> keyDist(0, 15), layerDist(0, 10), byteDist(-128, 127);
    std::uniform_real_distribution<float> valueDist(-40000.0f, 40000.0f);
    for (int step = 0; step < 20000; ++step) {
        if (step % 50 == 0) {
            // Parameters can hold anything the register map or a project writes.
            const int layer = layerDist(rng);
            const int records = recordCount(layer);
            const int record = records > 0 ? int(rng() % unsigned(records)) : 0;
            const int first = firstParam(layer), last = lastParam(layer);
            writeParam(layer, record, first + int(rng() % unsigned(last - first + 1)), valueDist(rng));
        }
        if (step % 997 == 0) {
            memory.lastAlarmSlot = int16_t(byteDist(rng) * 3);
            memory.lastAlarmBit = int16_t(byteDist(rng) / 3);
            memory.alarmLatched[rng() % kAlarmSlots] |= 1u << (rng() % 32);
            memory.alarmWords[rng() % kAlarmSlots] |= 1u << (rng() % 32);
        }
        if (step % 3000 == 0) {
            for (int s = 0; s < 3; ++s) emulator.slotCodes[s] = int(rng() % 5);
            emulator.applyPackageConfiguration(PackageDirection::WindowToStructure);
        }
        memory.keyCode = int8_t(keyDist(rng));
        cycles(1 + int(rng() % 3));
        ASSERT_LT(std::strlen(memory.upperText), sizeof memory.upperText);
        ASSERT_LT(std::strlen(memory.lowerText), sizeof memory.lowerText);
        ASSERT_LE(memory.blinkMask, 0xFF);
        ASSERT_LE(memory.barUpper, 0x3FF);
        ASSERT_LE(memory.barLower, 0x3FF);
        ASSERT_LE(memory.barOutput, 0x3FF);
    }
}

}  // namespace
}  // namespace kt
