// The help reader under random input: whatever the bytes, reading ends with a result, never
// touches memory outside its buffers and never produces more text than the input can carry.
// What it read writes back out in a form that reads to the very same document.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/help/rtf_reader.h"
#include "shell/help/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt::help;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RtfReadResult r = readRtf(bytes);
    if (r.status == RtfStatus::NotRtf) {
        if (!r.document.paragraphs.empty()) std::abort();
        return 0;
    }
    // every input byte yields at most one character of at most four bytes
    if (r.document.plainText().size() > 4 * size) std::abort();
    if (r.document.paragraphs.size() > size) std::abort();
    const RtfReadResult again = readRtf(writeRtf(r.document));
    if (again.status != RtfStatus::Complete || again.unknownControlWords != 0) std::abort();
    if (!(again.document == r.document)) std::abort();
    return 0;
}
