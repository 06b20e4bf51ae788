// The project file's object archive: little-endian primitives, length-prefixed texts, counts
// and object references that carry a class record the first time a class appears.
//
// Storing goes through a 4096-byte buffer that is handed to a sink when full and at flush().
// Loading goes through a buffer of the same size filled from a source whose size is known, so
// that every count and length can be checked against what the input still holds before
// anything is allocated for it. Failures throw ArchiveError; the root object catches them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "project/object.h"

namespace kt {
class MessageSink;
}

namespace kt::project {

enum class ArchiveErrorCode {
    EndOfFile,           // the input ended inside a value
    CountTooLarge,       // an array count the rest of the input cannot hold
    TextTooLong,         // a text length the rest of the input cannot hold
    UnknownClass,        // a class record names a class outside the registry
    BadSchema,           // a class record with a schema other than 1
    ClassNotAllowed,     // a class that cannot be an array element (the root class)
    BadClassIndex,       // a reference to a class index that names no class
    BadObjectReference,  // a reference to an object index that names no object
    TooManyCopies,       // second references that would copy far more than the input holds
    TooManyNulls,        // more null references than any schematic leaves in its arrays
    FileTooLarge,        // far larger than the largest project the format holds
    WrongClass,          // an element of another class than its array's
    ChannelOutOfRange,   // a block object whose channel names no record of its layer
    OutOfMemory,
    WriteFailed,         // the sink refused bytes
};

const char* archiveErrorText(ArchiveErrorCode code);

class ArchiveError : public std::exception {
public:
    explicit ArchiveError(ArchiveErrorCode code) : code_(code) {}
    ArchiveErrorCode code() const { return code_; }
    const char* what() const noexcept override { return archiveErrorText(code_); }

private:
    ArchiveErrorCode code_;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool write(const uint8_t* data, size_t size) = 0;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes; fewer only at the end of the input or on an error.
    virtual size_t read(uint8_t* data, size_t size) = 0;
    // Total number of bytes the input holds.
    virtual uint64_t size() const = 0;
};

class MemorySink : public ByteSink {
public:
    bool write(const uint8_t* data, size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<uint8_t> bytes;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t read(uint8_t* data, size_t size) override;
    uint64_t size() const override { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

class CArchive {
public:
    static constexpr size_t kBufferSize = 4096;

    explicit CArchive(ByteSink& sink);       // storing
    explicit CArchive(ByteSource& source);   // loading
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return sink_ != nullptr; }
    bool IsLoading() const { return source_ != nullptr; }

    // Where the root object reports a wrong version; may be null.
    kt::MessageSink* messages = nullptr;

    void writeByte(uint8_t v);
    void writeWord(uint16_t v);
    void writeDword(uint32_t v);
    void writeInt32(int32_t v);
    void writeReal(double v);
    void writePoint(Point p);
    void writeBytes(const uint8_t* data, size_t size);
    // A UTF-8 text, written in the code page with the shortest length prefix.
    void writeText(std::string_view utf8);
    void writeCount(uint64_t count);
    // One array element: null, or a class record or class index followed by the fields.
    void writeObject(const CObject* object);
    // Hands what is buffered to the sink.
    void flush();

    uint8_t readByte();
    uint16_t readWord();
    uint32_t readDword();
    int32_t readInt32();
    double readReal();
    Point readPoint();
    void readBytes(uint8_t* data, size_t size);
    // A text in any of the length forms, the wide form included, returned as UTF-8.
    std::string readText();
    // An array count; each element takes at least minElementBytes of the input.
    uint32_t readCount(size_t minElementBytes);
    // One array element; null for a null reference. With an expected class, an element of any
    // other class (a second reference included) fails before anything is made for it.
    std::unique_ptr<CObject> readObject(const CRuntimeClass* expected = nullptr);

    // Bytes the input holds, as its source said at the start.
    uint64_t inputSize() const { return sourceSize_; }
    // Bytes of the input not yet read; none once a source delivered more than its size said.
    uint64_t remaining() const { return consumed_ < sourceSize_ ? sourceSize_ - consumed_ : 0; }

private:
    void refill();
    uint32_t readLengthPrefix(bool allowWide, bool& wide);
    uint32_t takeIndex();   // the next index of the shared counter

    ByteSink* sink_ = nullptr;
    ByteSource* source_ = nullptr;
    uint8_t buffer_[kBufferSize];
    size_t bufferPos_ = 0;
    size_t bufferLen_ = 0;
    uint64_t sourceSize_ = 0;
    uint64_t consumed_ = 0;

    uint32_t nextIndex_ = 1;
    // loading: bytes taken by the copies that second references made so far
    uint64_t copiedBytes_ = 0;
    // loading: null references met so far
    uint32_t nullReferences_ = 0;
    // storing: classes already written, by their index
    std::unordered_map<const CRuntimeClass*, uint32_t> storedClasses_;
    // loading: what each index names (index 1 is entry 0)
    struct Loaded {
        const CRuntimeClass* cls;   // set for a class record
        const CObject* object;      // set for an object, owned by the caller's arrays
    };
    std::vector<Loaded> loaded_;
};

}  // namespace kt::project
