#include "platform/program_folder.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace kt {

namespace {

bool plainName(std::string_view name) { return !name.empty() && name.find('/') == std::string_view::npos; }

bool regularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

bool executableFile(const std::filesystem::path& p) { return regularFile(p) && ::access(p.c_str(), X_OK) == 0; }

}  // namespace

std::filesystem::path programFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path();
}

std::optional<std::filesystem::path> findInFolder(std::string_view name, const std::filesystem::path& folder) {
    if (!plainName(name) || folder.empty()) return std::nullopt;
    std::filesystem::path p = folder / std::string(name);
    if (!regularFile(p)) return std::nullopt;
    return p;
}

std::optional<std::filesystem::path> findProgram(std::string_view name, const std::filesystem::path& folder,
                                                 const char* searchPath) {
    if (!plainName(name)) return std::nullopt;
    if (!folder.empty()) {
        const std::filesystem::path p = folder / std::string(name);
        if (executableFile(p)) return p;
    }
    if (!searchPath) return std::nullopt;
    const std::string_view path(searchPath);
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view entry = path.substr(start, end - start);
        const std::filesystem::path p = std::filesystem::path(entry.empty() ? "." : std::string(entry)) / std::string(name);
        if (executableFile(p)) return p;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace kt
