#include "project/line.h"

namespace kt::project {

const CRuntimeClass CLine::classInfo = {"CLine", kSchema,
                                        []() -> std::unique_ptr<CObject> { return std::make_unique<CLine>(); }};

void CLine::Serialize(CArchive& ar) {
    Point* points[] = {&point1, &point2, &point3, &point4};
    int32_t* integers[] = {&integerA, &integerB, &integerC, &integerD, &integerE};
    if (ar.IsStoring()) {
        for (Point* p : points) ar.writePoint(*p);
        for (int32_t* v : integers) ar.writeInt32(*v);
        ar.writePoint(valueF);
        ar.writePoint(valueG);
        ar.writeInt32(integerH);
        ar.writeReal(realJ);
    } else {
        for (Point* p : points) *p = ar.readPoint();
        for (int32_t* v : integers) *v = ar.readInt32();
        valueF = ar.readPoint();
        valueG = ar.readPoint();
        integerH = ar.readInt32();
        realJ = ar.readReal();
    }
}

}  // namespace kt::project
