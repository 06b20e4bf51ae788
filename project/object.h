// The archivable-object base of the project file's classes and the class registry that the
// reader uses to create objects from the class names stored in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kt::project {

class CArchive;
class CObject;

// Name and schema of a class, as its class record in the file carries them.
struct CRuntimeClass {
    const char* className;
    uint16_t schema;
    std::unique_ptr<CObject> (*createObject)();   // an empty object with the class's defaults
};

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar) = 0;

    // A second reference in a file gets its own copy, so every array owns its elements.
    virtual std::unique_ptr<CObject> clone() const = 0;

    // Bytes a copy of this object takes, its texts included: what a second reference costs.
    virtual size_t footprint() const = 0;
};

// Every class of the project file has schema 1.
constexpr uint16_t kSchema = 1;

// The registered class of a name, or null when the name is not one of the file's classes.
const CRuntimeClass* findRegisteredClass(std::string_view name);

// The root object's class: registered like the others but never valid as an array element.
const CRuntimeClass* rootClass();

}  // namespace kt::project
