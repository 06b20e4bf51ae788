// The platform pieces that need no window: geometry, clock, waves, message texts.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "platform/dialog_units.h"
#include "platform/message_presenter.h"
#include "platform/real_clock.h"
#include "resources/string_ids.h"
#include "resources/waves.h"

namespace kt {
namespace {

TEST(DialogUnits, ConvertWithBaseUnitsSixByThirteen) {
    EXPECT_EQ(dluToPixelsX(4), 6);
    EXPECT_EQ(dluToPixelsY(8), 13);
    EXPECT_EQ(dluToPixelsX(477), 716);   // 715.5 rounds up
    EXPECT_EQ(dluToPixelsY(311), 505);   // 505.375
    EXPECT_EQ(dluToPixelsX(27), 41);     // a digit cell: 40.5
    EXPECT_EQ(dluToPixelsY(33), 54);     // 53.625
    EXPECT_EQ(dluToPixelsX(0), 0);
    EXPECT_EQ(dluToPixelsX(-4), -6);
    const QRect r = dluRect(167, 7, 225, 197);
    EXPECT_EQ(r, QRect(251, 11, 338, 320));
}

TEST(RealClock, FollowsTheSystemTime) {
    RealClock clock;
    const TimeStamp t = clock.now();
    EXPECT_GE(t.milliseconds, 0);
    EXPECT_LE(t.milliseconds, 999);
    EXPECT_LE(std::llabs(t.seconds - int64_t(std::time(nullptr))), 2);
    const LocalTime local = clock.localTime();
    EXPECT_GE(local.month, 1);
    EXPECT_LE(local.month, 12);
    EXPECT_GE(local.year, 2020);
}

TEST(Waves, AreCompletePcmFiles) {
    for (int id : {kWaveKeyClick, kWaveAlarm}) {
        const std::vector<uint8_t> w = waveResource(id);
        ASSERT_GT(w.size(), 44u) << id;
        EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0);
        auto u32 = [&](size_t at) { return uint32_t(w[at]) | uint32_t(w[at + 1]) << 8 | uint32_t(w[at + 2]) << 16 | uint32_t(w[at + 3]) << 24; };
        EXPECT_EQ(u32(4), w.size() - 8);
        EXPECT_EQ(std::memcmp(w.data() + 36, "data", 4), 0);
        EXPECT_EQ(u32(40), w.size() - 44);
    }
    // the click is short, the alarm long enough to be heard
    EXPECT_LT(waveResource(kWaveKeyClick).size(), waveResource(kWaveAlarm).size());
    EXPECT_TRUE(waveResource(307).empty());
}

TEST(Messages, CarryTheStringTextAndTheApplicationTitle) {
    RecordingPresenter p;
    p.showMessage(kStrOutOfMemory, MessageIcon::Error);
    p.showMessage(111, MessageIcon::Exclamation, 2, 21);
    ASSERT_EQ(p.messages.size(), 2u);
    EXPECT_EQ(p.messages[0].stringId, 108);
    EXPECT_EQ(p.messages[0].text,
              "Zbyt mało pamięci opreracyjnej\r\npotrzebnej do poprawnego działania programu.");
    EXPECT_EQ(p.messages[0].title, "Zurediroz");
    EXPECT_EQ(p.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(p.messages[1].text, "Do otwarcia tego pliku należy użyć programu w wersji 2.21.xx");
}

}  // namespace
}  // namespace kt
