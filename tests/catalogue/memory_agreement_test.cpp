// The structure transfer moves every register through readParam/writeParam by the catalogue's
// mapping, and the project reader relies on the same record layouts: one wrong record offset
// or type in the register map would silently move a value into the wrong field. This holds
// every entry of the map against the field readParam addresses for it.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/params.h"
#include "regscope/catalogue/catalogue.h"

namespace kt {
namespace {

int fieldWidth(uint8_t kind) {
    switch (kind) {
    case kFloat32: return 4;
    case kInt16: case kUint16: return 2;
    case kInt8: return 1;
    default: return 0;
    }
}

TEST(CatalogueMemory, EveryEntryNamesTheFieldReadParamAddresses) {
    const uint8_t* image = reinterpret_cast<const uint8_t*>(&memory);
    int checked = 0;
    for (const RegisterRef& r : catalogue()) {
        SCOPED_TRACE(std::string(r.code().view()));
        const RegisterGroup& g = r.registerGroup();
        const uint8_t* field = image + g.blockRecords + size_t(r.block) * g.recordSize + r.paramSpec().recordOffset;
        ASSERT_LT(r.paramSpec().recordOffset, g.recordSize);

        const ParamLocation at = firmwareLocation(r);
        const ParamRef ref = resolveParam(at.layerCode, at.record, at.paramNo);
        ASSERT_NE(ref.record, nullptr);
        if (ref.isRsb) {
            EXPECT_EQ(ref.record, field);
            EXPECT_EQ(r.type, ParamType::Byte);
            ++checked;
            continue;
        }
        ASSERT_NE(ref.descriptor, nullptr);
        EXPECT_EQ(ref.record + ref.descriptor->offset, field);
        const int width = fieldWidth(ref.descriptor->kind);
        switch (r.type) {
        case ParamType::Float: EXPECT_EQ(ref.descriptor->kind, kFloat32); break;
        case ParamType::Word: EXPECT_EQ(width, 2); break;   // also keeps layer-b references out
        case ParamType::Byte:
            // The loop's current table number is held as a word but travels as one byte.
            EXPECT_EQ(width, r.group == 7 && r.param == 63 ? 2 : 1);
            break;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 6156);
}

}  // namespace
}  // namespace kt
