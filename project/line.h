// One line of the schematic. This program never creates, changes or interprets lines; it keeps
// every field as read so the schematic comes back unchanged.
#pragma once

#include <cstdint>
#include <memory>

#include "project/archive.h"
#include "project/object.h"

namespace kt::project {

class CLine : public CObject {
public:
    static const CRuntimeClass classInfo;

    const CRuntimeClass* GetRuntimeClass() const override { return &classInfo; }
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CObject> clone() const override { return std::make_unique<CLine>(*this); }
    size_t footprint() const override { return sizeof(CLine); }

    bool operator==(const CLine& o) const {
        return point1 == o.point1 && point2 == o.point2 && point3 == o.point3 && point4 == o.point4 &&
               integerA == o.integerA && integerB == o.integerB && integerC == o.integerC &&
               integerD == o.integerD && integerE == o.integerE && valueF == o.valueF && valueG == o.valueG &&
               integerH == o.integerH && realJ == o.realJ;
    }

    Point point1, point2, point3, point4;
    int32_t integerA = 0;
    int32_t integerB = 0;
    int32_t integerC = 0;
    int32_t integerD = -1;   // the schematic program's default
    int32_t integerE = 0;
    Point valueF, valueG;
    int32_t integerH = 0;
    double realJ = 0.5;
};

}  // namespace kt::project
