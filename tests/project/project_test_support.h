// Helpers of the project file tests: a message recorder, writing a project to bytes and reading
// bytes back, and little-endian byte builders for hand-made files.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "project/archive.h"
#include "project/flowset_save.h"
#include "project/messages.h"
#include "resources/message.h"

namespace kt::test {

struct RecordedMessage {
    int id;
    std::string text;
    MessageIcon icon;
};

class RecordingMessages : public MessageSink {
public:
    void present(const Message& m) override { shown.push_back({m.id, programStrings().format(m), m.icon}); }
    std::vector<RecordedMessage> shown;
};

inline std::vector<uint8_t> writeToBytes(project::CFlowsetSave& project) {
    project::MemorySink sink;
    project::CArchive ar(sink);
    project.Serialize(ar);
    ar.flush();
    return sink.bytes;
}

inline bool readFromBytes(const std::vector<uint8_t>& bytes, project::CFlowsetSave& project,
                          MessageSink* messages = nullptr) {
    project::MemorySource source(bytes.data(), bytes.size());
    project::CArchive ar(source);
    ar.messages = messages;
    project.Serialize(ar);
    return project.loadedOk;
}

// Appends little-endian values to a byte vector.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& byte(uint8_t v) { b.push_back(v); return *this; }
    Bytes& word(uint16_t v) { byte(uint8_t(v)); return byte(uint8_t(v >> 8)); }
    Bytes& dword(uint32_t v) { word(uint16_t(v)); return word(uint16_t(v >> 16)); }
    Bytes& i32(int32_t v) { return dword(uint32_t(v)); }
    Bytes& real(double v) { uint64_t u; std::memcpy(&u, &v, 8); dword(uint32_t(u)); return dword(uint32_t(u >> 32)); }
    Bytes& raw(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
    Bytes& raw(const std::vector<uint8_t>& v) { b.insert(b.end(), v.begin(), v.end()); return *this; }
    Bytes& zeros(size_t n) { b.insert(b.end(), n, 0); return *this; }
    Bytes& classRecord(const std::string& name, uint16_t schema = 1) {
        word(0xFFFF).word(schema).word(uint16_t(name.size()));
        return raw(name);
    }
};

}  // namespace kt::test
