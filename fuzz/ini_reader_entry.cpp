// The settings file reader under random input: whatever the bytes, reading ends with sections
// the getters answer from, never touches memory outside its buffers and never allocates beyond
// the input. Writing the sections and reading them again settles: a written text read and written
// again is that text.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/ini_file.h"
#include "shell/text_case.h"

namespace {

std::string written(std::string_view text) { return kt::shell::serializeIni(kt::shell::parseIni(text)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // through the real reader, from a file that holds exactly these bytes
    const int fd = ::memfd_create("kt350_cfg.ini", MFD_CLOEXEC);
    if (fd >= 0) {
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        kt::shell::CIniFile ini;
        if (ini.openIn("/proc/self/fd", std::to_string(fd), false, false, true)) {
            for (const char* key : {"LANGUAGE", "HELP_PATH", "PORT_NR", "PORT_PARITY"}) {
                (void)ini.getString("GENERAL", key, "");
                (void)ini.getInteger("GENERAL", key, -1);
                (void)ini.getUnsigned("general", key, 0);
            }
            for (const std::string& entry : ini.entries("PORTS"))
                if (entry.find('=') == std::string::npos) std::abort();
            if (ini.serialize() != written(text)) std::abort();
            ini.close();
        }
        ::close(fd);
    }

    // what a save writes, read and saved again, is the same text: repeated saves change nothing
    const std::string once = written(text);
    if (written(once) != once) std::abort();
    (void)kt::shell::isValidUtf8(text);
    (void)kt::shell::textEqualsFolded(text, once);
    return 0;
}
