#include "project/sheet_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "core/coding.h"

namespace kt::project {

SheetSettings::SheetSettings() {
    fonts[7].height = -22;
    fonts[11].height = -22;
}

void SheetSettings::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        for (const LogFont& f : fonts) {
            ar.writeInt32(f.height);
            ar.writeInt32(f.width);
            ar.writeInt32(f.escapement);
            ar.writeInt32(f.orientation);
            ar.writeInt32(f.weight);
            const uint8_t bytes[8] = {f.italic, f.underline, f.strikeOut, f.charSet,
                                      f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily};
            ar.writeBytes(bytes, 8);
            ar.writeBytes(f.faceName, sizeof f.faceName);
        }
        ar.writeInt32(option);
        ar.writeText(backgroundPath);
        for (const std::string& t : texts) ar.writeText(t);
    } else {
        for (LogFont& f : fonts) {
            f.height = ar.readInt32();
            f.width = ar.readInt32();
            f.escapement = ar.readInt32();
            f.orientation = ar.readInt32();
            f.weight = ar.readInt32();
            uint8_t bytes[8];
            ar.readBytes(bytes, 8);
            f.italic = bytes[0];
            f.underline = bytes[1];
            f.strikeOut = bytes[2];
            f.charSet = bytes[3];
            f.outPrecision = bytes[4];
            f.clipPrecision = bytes[5];
            f.quality = bytes[6];
            f.pitchAndFamily = bytes[7];
            ar.readBytes(f.faceName, sizeof f.faceName);
        }
        option = ar.readInt32();
        backgroundPath = ar.readText();
        for (std::string& t : texts) t = ar.readText();
    }
}

void SheetSettings::loadBackground() {
    hasBackground = false;
    backgroundWidth = backgroundHeight = 0;
    if (backgroundPath.empty() || backgroundPath.find('\0') != std::string::npos) return;
    // The schematic program writes Windows paths; here the separator is '/'.
    std::string path = backgroundPath;
    for (char& c : path)
        if (c == '\\') c = '/';
    // Non-blocking, and only a regular file: a path naming a pipe or a device must not stall
    // the open of a project.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    uint8_t header[26];
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool complete = regular && ::read(fd, header, sizeof header) == ssize_t(sizeof header);
    ::close(fd);
    if (!complete || header[0] != 'B' || header[1] != 'M') return;
    // A bitmap file: 14-byte file header, then the info header with width and height.
    const int32_t width = int32_t(loadLe32(header + 18));
    const int32_t height = int32_t(loadLe32(header + 22));   // negative for a top-down bitmap
    if (width <= 0 || height == 0 || height == INT32_MIN) return;
    hasBackground = true;
    backgroundWidth = width;
    backgroundHeight = height < 0 ? -height : height;
}

}  // namespace kt::project
