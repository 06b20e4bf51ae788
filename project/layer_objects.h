// The schematic's block objects, one class per layer of the controller. Each object stands for
// one record of its layer: its parameters as reals, plus what the schematic draws (presentation
// integers, position, caption), which this program only carries through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "project/archive.h"
#include "project/object.h"

namespace kt::project {

// The largest parameter and presentation counts of any layer (the control loop's 67 and the
// multi-variable blocks' 5).
constexpr int kMaxLayerValues = 67;
constexpr int kMaxLayerPresentation = 5;

// What distinguishes one layer class from another.
struct LayerShape {
    int layerCode;      // readParam's layer code: 1..10 (10 is layer A)
    int records;        // records of the layer in the controller memory
    int valueCount;     // n: values[0] plus the parameters 1..n-1
    int presentationCount;
};

class CLayerObject : public CObject {
public:
    explicit CLayerObject(const LayerShape& shape) : shape_(&shape) {}

    void Serialize(CArchive& ar) override;
    size_t footprint() const override { return sizeof(CLayerObject) + label.size(); }

    const LayerShape& shape() const { return *shape_; }
    int valueCount() const { return shape_->valueCount; }
    int presentationCount() const { return shape_->presentationCount; }

    // values[0] is kept as read; values[i] is the parameter with descriptor number i.
    double values[kMaxLayerValues] = {};
    int32_t presentation[kMaxLayerPresentation] = {};
    int32_t channel = 0;   // record index within the layer, 0-based
    Point position;        // (0, 0) when the block is not drawn
    std::string label;     // UTF-8

private:
    const LayerShape* shape_;
};

// The ten layers by readParam code 1..10 (index code - 1): records, n and k of each class.
inline constexpr LayerShape kLayerShapes[10] = {
    {1, 62, 21, 1}, {2, 24, 6, 0},  {3, 15, 22, 5}, {4, 15, 22, 5}, {5, 15, 22, 5},
    {6, 15, 22, 5}, {7, 8, 67, 3},  {8, 8, 13, 1},  {9, 6, 13, 1},  {10, 18, 12, 3},
};

#define KT_DECLARE_LAYER_CLASS(Name)                                                   \
    class Name : public CLayerObject {                                                 \
    public:                                                                            \
        static const LayerShape kShape;                                                \
        static const CRuntimeClass classInfo;                                          \
        Name() : CLayerObject(kShape) {}                                               \
        const CRuntimeClass* GetRuntimeClass() const override { return &classInfo; }   \
        std::unique_ptr<CObject> clone() const override { return std::make_unique<Name>(*this); } \
    };

KT_DECLARE_LAYER_CLASS(CLayer1)
KT_DECLARE_LAYER_CLASS(CLayer2)
KT_DECLARE_LAYER_CLASS(CLayer3)
KT_DECLARE_LAYER_CLASS(CLayer4)
KT_DECLARE_LAYER_CLASS(CLayer5)
KT_DECLARE_LAYER_CLASS(CLayer6)
KT_DECLARE_LAYER_CLASS(CLayer7)
KT_DECLARE_LAYER_CLASS(CLayer8)
KT_DECLARE_LAYER_CLASS(CLayer9)
KT_DECLARE_LAYER_CLASS(CLayerA)

#undef KT_DECLARE_LAYER_CLASS

// A new, empty object of the layer with readParam code 1..10, or null for another code.
std::unique_ptr<CLayerObject> createLayerObject(int layerCode);

// The class of the layer with readParam code 1..10, or null.
const CRuntimeClass* layerClass(int layerCode);

}  // namespace kt::project
