#include "project/archive.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/coding.h"
#include "project/cp1250.h"

namespace kt::project {

namespace {

constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint32_t kMaxWordIndex = 0x7FFE;

// A class name longer than this is not one of ours; the reader refuses it without reading it.
constexpr uint16_t kMaxClassName = 64;

// A second reference is two bytes of input but a whole copy in memory, caption included, so a
// few bytes could otherwise ask for gigabytes. The copies of one read may take at most this many
// bytes per byte of input; the writer never produces second references at all.
constexpr uint64_t kCopyBytesPerInputByte = 16;

// A null reference is two bytes of input but a slot in an array. No writer leaves nulls (the
// reader takes them for files that left gaps), so more of them than one array's word count can
// hold are not a schematic's; beyond that a file could fill memory with empty slots.
constexpr uint32_t kMaxNullReferences = 0xFFFE;

}  // namespace

const char* archiveErrorText(ArchiveErrorCode code) {
    switch (code) {
    case ArchiveErrorCode::EndOfFile: return "unexpected end of file";
    case ArchiveErrorCode::CountTooLarge: return "array count larger than the file";
    case ArchiveErrorCode::TextTooLong: return "text longer than the file";
    case ArchiveErrorCode::UnknownClass: return "unknown class";
    case ArchiveErrorCode::BadSchema: return "bad class schema";
    case ArchiveErrorCode::ClassNotAllowed: return "class not allowed in an array";
    case ArchiveErrorCode::BadClassIndex: return "reference to an undefined class";
    case ArchiveErrorCode::BadObjectReference: return "reference to an undefined object";
    case ArchiveErrorCode::TooManyCopies: return "second references copy more than the file holds";
    case ArchiveErrorCode::TooManyNulls: return "more null references than any schematic leaves";
    case ArchiveErrorCode::FileTooLarge: return "file far larger than any project";
    case ArchiveErrorCode::WrongClass: return "object of another class than its array's";
    case ArchiveErrorCode::ChannelOutOfRange: return "block channel outside its layer";
    case ArchiveErrorCode::OutOfMemory: return "out of memory";
    case ArchiveErrorCode::WriteFailed: return "write failed";
    }
    return "archive error";
}

size_t MemorySource::read(uint8_t* data, size_t size) {
    const size_t n = std::min(size, size_ - position_);
    if (n > 0) std::memcpy(data, data_ + position_, n);
    position_ += n;
    return n;
}

CArchive::CArchive(ByteSink& sink) : sink_(&sink) {}

CArchive::CArchive(ByteSource& source) : source_(&source), sourceSize_(source.size()) {}

// ------------------------------------------------------------------ storing

void CArchive::writeBytes(const uint8_t* data, size_t size) {
    // Almost every value fits in what the buffer has left: one copy, no loop.
    if (size <= kBufferSize - bufferPos_) {
        std::memcpy(buffer_ + bufferPos_, data, size);
        bufferPos_ += size;
        return;
    }
    while (size > 0) {
        if (bufferPos_ == kBufferSize) flush();
        const size_t n = std::min(size, kBufferSize - bufferPos_);
        std::memcpy(buffer_ + bufferPos_, data, n);
        bufferPos_ += n;
        data += n;
        size -= n;
    }
}

void CArchive::flush() {
    if (bufferPos_ == 0) return;
    if (!sink_->write(buffer_, bufferPos_)) throw ArchiveError(ArchiveErrorCode::WriteFailed);
    bufferPos_ = 0;
}

void CArchive::writeByte(uint8_t v) { writeBytes(&v, 1); }

void CArchive::writeWord(uint16_t v) {
    uint8_t b[2];
    storeLe16(b, v);
    writeBytes(b, 2);
}

void CArchive::writeDword(uint32_t v) {
    uint8_t b[4];
    storeLe32(b, v);
    writeBytes(b, 4);
}

void CArchive::writeInt32(int32_t v) { writeDword(static_cast<uint32_t>(v)); }

void CArchive::writeReal(double v) {
    uint8_t b[8];
    storeLeDouble(b, v);
    writeBytes(b, 8);
}

void CArchive::writePoint(Point p) {
    writeInt32(p.x);
    writeInt32(p.y);
}

void CArchive::writeText(std::string_view utf8) {
    const std::string bytes = utf8ToCp1250(utf8);
    const size_t n = bytes.size();
    if (n < 0xFF) {
        writeByte(uint8_t(n));
    } else if (n <= 0xFFFD) {
        writeByte(0xFF);
        writeWord(uint16_t(n));
    } else {
        writeByte(0xFF);
        writeWord(0xFFFF);
        writeDword(uint32_t(n));
    }
    writeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), n);
}

void CArchive::writeCount(uint64_t count) {
    if (count < 0xFFFF) {
        writeWord(uint16_t(count));
    } else {
        writeWord(0xFFFF);
        writeDword(uint32_t(count));
    }
}

uint32_t CArchive::takeIndex() { return nextIndex_++; }

void CArchive::writeObject(const CObject* object) {
    if (object == nullptr) {
        writeWord(kNullTag);
        return;
    }
    const CRuntimeClass* cls = object->GetRuntimeClass();
    const auto known = storedClasses_.find(cls);
    if (known == storedClasses_.end()) {
        writeWord(kNewClassTag);
        writeWord(cls->schema);
        const uint16_t length = uint16_t(std::strlen(cls->className));
        writeWord(length);
        writeBytes(reinterpret_cast<const uint8_t*>(cls->className), length);
        storedClasses_.emplace(cls, takeIndex());
    } else if (known->second <= kMaxWordIndex) {
        writeWord(uint16_t(kClassTag | known->second));
    } else {
        writeWord(kBigObjectTag);
        writeDword(kBigClassTag | known->second);
    }
    takeIndex();   // the object's own index; the writer never refers back to it
    const_cast<CObject*>(object)->Serialize(*this);
}

// ------------------------------------------------------------------ loading

void CArchive::refill() {
    bufferPos_ = 0;
    bufferLen_ = source_->read(buffer_, kBufferSize);
    if (bufferLen_ == 0) throw ArchiveError(ArchiveErrorCode::EndOfFile);
}

void CArchive::readBytes(uint8_t* data, size_t size) {
    if (size <= bufferLen_ - bufferPos_) {
        std::memcpy(data, buffer_ + bufferPos_, size);
        bufferPos_ += size;
        consumed_ += size;
        return;
    }
    while (size > 0) {
        if (bufferPos_ == bufferLen_) refill();
        const size_t n = std::min(size, bufferLen_ - bufferPos_);
        std::memcpy(data, buffer_ + bufferPos_, n);
        bufferPos_ += n;
        consumed_ += n;
        data += n;
        size -= n;
    }
}

uint8_t CArchive::readByte() {
    uint8_t v;
    readBytes(&v, 1);
    return v;
}

uint16_t CArchive::readWord() {
    uint8_t b[2];
    readBytes(b, 2);
    return loadLe16(b);
}

uint32_t CArchive::readDword() {
    uint8_t b[4];
    readBytes(b, 4);
    return loadLe32(b);
}

int32_t CArchive::readInt32() { return static_cast<int32_t>(readDword()); }

double CArchive::readReal() {
    uint8_t b[8];
    readBytes(b, 8);
    return loadLeDouble(b);
}

Point CArchive::readPoint() {
    Point p;
    p.x = readInt32();
    p.y = readInt32();
    return p;
}

// Byte n; or 0xFF, word n; or 0xFF, 0xFFFF, dword n. In the first prefix the word 0xFFFE
// announces the wide form, whose own prefix follows.
uint32_t CArchive::readLengthPrefix(bool allowWide, bool& wide) {
    const uint8_t b = readByte();
    if (b < 0xFF) return b;
    const uint16_t w = readWord();
    if (w == 0xFFFE && allowWide) {
        wide = true;
        return readLengthPrefix(false, wide);
    }
    if (w < 0xFFFF) return w;
    return readDword();
}

std::string CArchive::readText() {
    bool wide = false;
    const uint32_t n = readLengthPrefix(true, wide);
    const uint64_t bytes = wide ? uint64_t(n) * 2 : n;
    if (bytes > remaining()) throw ArchiveError(ArchiveErrorCode::TextTooLong);
    try {
        if (!wide) {
            std::string raw(n, '\0');
            readBytes(reinterpret_cast<uint8_t*>(raw.data()), n);
            return cp1250ToUtf8(raw);
        }
        std::u16string units(n, u'\0');
        for (uint32_t i = 0; i < n; ++i) units[i] = char16_t(readWord());
        return utf16ToUtf8ViaCp1250(units.data(), units.size());
    } catch (const std::bad_alloc&) {
        throw ArchiveError(ArchiveErrorCode::OutOfMemory);
    }
}

uint32_t CArchive::readCount(size_t minElementBytes) {
    uint32_t count = readWord();
    if (count == 0xFFFF) count = readDword();
    if (uint64_t(count) * minElementBytes > remaining()) throw ArchiveError(ArchiveErrorCode::CountTooLarge);
    return count;
}

std::unique_ptr<CObject> CArchive::readObject(const CRuntimeClass* expected) {
    const uint16_t tag = readWord();
    if (tag == kNullTag) {
        if (++nullReferences_ > kMaxNullReferences) throw ArchiveError(ArchiveErrorCode::TooManyNulls);
        return nullptr;
    }

    const CRuntimeClass* cls = nullptr;
    bool classReference = false;
    uint32_t classIndex = 0;
    uint32_t objectIndex = 0;
    if (tag == kNewClassTag) {
        const uint16_t schema = readWord();
        const uint16_t length = readWord();
        if (length > kMaxClassName) throw ArchiveError(ArchiveErrorCode::UnknownClass);
        char name[kMaxClassName];
        readBytes(reinterpret_cast<uint8_t*>(name), length);
        cls = findRegisteredClass(std::string_view(name, length));
        if (cls == nullptr) throw ArchiveError(ArchiveErrorCode::UnknownClass);
        if (schema != cls->schema) throw ArchiveError(ArchiveErrorCode::BadSchema);
        if (cls == rootClass()) throw ArchiveError(ArchiveErrorCode::ClassNotAllowed);
        loaded_.push_back({cls, nullptr});
        takeIndex();
    } else if (tag == kBigObjectTag) {
        const uint32_t big = readDword();
        classReference = (big & kBigClassTag) != 0;
        if (classReference) classIndex = big & ~kBigClassTag;
        else objectIndex = big;
    } else if (tag & kClassTag) {
        classReference = true;
        classIndex = tag & ~kClassTag;
    } else {
        objectIndex = tag;
    }

    if (cls == nullptr && !classReference) {
        // A second reference to an object read earlier: the array gets its own copy.
        if (objectIndex == 0 || objectIndex > loaded_.size() || loaded_[objectIndex - 1].object == nullptr)
            throw ArchiveError(ArchiveErrorCode::BadObjectReference);
        const CObject* original = loaded_[objectIndex - 1].object;
        if (expected != nullptr && original->GetRuntimeClass() != expected) throw ArchiveError(ArchiveErrorCode::WrongClass);
        copiedBytes_ += original->footprint();
        if (copiedBytes_ > sourceSize_ * kCopyBytesPerInputByte) throw ArchiveError(ArchiveErrorCode::TooManyCopies);
        try {
            return original->clone();
        } catch (const std::bad_alloc&) {
            throw ArchiveError(ArchiveErrorCode::OutOfMemory);
        }
    }
    if (cls == nullptr) {
        if (classIndex == 0 || classIndex > loaded_.size() || loaded_[classIndex - 1].cls == nullptr)
            throw ArchiveError(ArchiveErrorCode::BadClassIndex);
        cls = loaded_[classIndex - 1].cls;
    }
    if (expected != nullptr && cls != expected) throw ArchiveError(ArchiveErrorCode::WrongClass);

    std::unique_ptr<CObject> object;
    try {
        object = cls->createObject();
        loaded_.push_back({nullptr, object.get()});
    } catch (const std::bad_alloc&) {
        throw ArchiveError(ArchiveErrorCode::OutOfMemory);
    }
    takeIndex();
    object->Serialize(*this);
    return object;
}

}  // namespace kt::project
