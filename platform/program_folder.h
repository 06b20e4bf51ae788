// Where the program's siblings are. An installation keeps the programs and the language
// modules in one folder, and the build puts them in one folder too (bin/ of the build tree),
// so a sibling is looked up in the running program's own folder first. Plain C++, no Qt:
// kt350sim and the device link can use it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kt {

// The folder of the running program's executable; empty when the system does not say.
std::filesystem::path programFolder();

// A file of that plain name (no '/') in folder, when it is a regular file.
std::optional<std::filesystem::path> findInFolder(std::string_view name, const std::filesystem::path& folder);

// The program of that plain name: in folder first, then along searchPath (the PATH form,
// ':'-separated, an empty entry meaning the current folder), taking only executable regular
// files. Nothing when it is nowhere, or when name is empty or holds a '/'.
std::optional<std::filesystem::path> findProgram(std::string_view name, const std::filesystem::path& folder,
                                                 const char* searchPath);

}  // namespace kt
