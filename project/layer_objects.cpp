#include "project/layer_objects.h"

namespace kt::project {

void CLayerObject::Serialize(CArchive& ar) {
    const int n = valueCount();
    const int k = presentationCount();
    if (ar.IsStoring()) {
        for (int i = 0; i < n; ++i) ar.writeReal(values[i]);
        for (int i = 0; i < k; ++i) ar.writeInt32(presentation[i]);
        ar.writeInt32(channel);
        ar.writePoint(position);
        ar.writeText(label);
    } else {
        for (int i = 0; i < n; ++i) values[i] = ar.readReal();
        for (int i = 0; i < k; ++i) presentation[i] = ar.readInt32();
        channel = ar.readInt32();
        // The channel picks the record an open writes into; a file naming a record the layer
        // does not have is not one the schematic program wrote.
        if (channel < 0 || channel >= shape_->records) throw ArchiveError(ArchiveErrorCode::ChannelOutOfRange);
        position = ar.readPoint();
        label = ar.readText();
    }
}

#define KT_DEFINE_LAYER_CLASS(Name, code)                                                       \
    const LayerShape Name::kShape = kLayerShapes[code - 1];                                     \
    const CRuntimeClass Name::classInfo = {#Name, kSchema,                                      \
                                           []() -> std::unique_ptr<CObject> { return std::make_unique<Name>(); }};

KT_DEFINE_LAYER_CLASS(CLayer1, 1)
KT_DEFINE_LAYER_CLASS(CLayer2, 2)
KT_DEFINE_LAYER_CLASS(CLayer3, 3)
KT_DEFINE_LAYER_CLASS(CLayer4, 4)
KT_DEFINE_LAYER_CLASS(CLayer5, 5)
KT_DEFINE_LAYER_CLASS(CLayer6, 6)
KT_DEFINE_LAYER_CLASS(CLayer7, 7)
KT_DEFINE_LAYER_CLASS(CLayer8, 8)
KT_DEFINE_LAYER_CLASS(CLayer9, 9)
KT_DEFINE_LAYER_CLASS(CLayerA, 10)

#undef KT_DEFINE_LAYER_CLASS

std::unique_ptr<CLayerObject> createLayerObject(int layerCode) {
    switch (layerCode) {
    case 1: return std::make_unique<CLayer1>();
    case 2: return std::make_unique<CLayer2>();
    case 3: return std::make_unique<CLayer3>();
    case 4: return std::make_unique<CLayer4>();
    case 5: return std::make_unique<CLayer5>();
    case 6: return std::make_unique<CLayer6>();
    case 7: return std::make_unique<CLayer7>();
    case 8: return std::make_unique<CLayer8>();
    case 9: return std::make_unique<CLayer9>();
    case 10: return std::make_unique<CLayerA>();
    default: return nullptr;
    }
}

const CRuntimeClass* layerClass(int layerCode) {
    switch (layerCode) {
    case 1: return &CLayer1::classInfo;
    case 2: return &CLayer2::classInfo;
    case 3: return &CLayer3::classInfo;
    case 4: return &CLayer4::classInfo;
    case 5: return &CLayer5::classInfo;
    case 6: return &CLayer6::classInfo;
    case 7: return &CLayer7::classInfo;
    case 8: return &CLayer8::classInfo;
    case 9: return &CLayer9::classInfo;
    case 10: return &CLayerA::classInfo;
    default: return nullptr;
    }
}

}  // namespace kt::project
