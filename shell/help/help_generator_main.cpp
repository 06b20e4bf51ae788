// Writes the help folder: every help file the help pane can ask for, Polish and English.
// Run by the build; the folder it fills is where the emulator finds its help.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "shell/help/help_choice.h"
#include "shell/help/help_content.h"
#include "shell/help/rtf_writer.h"

namespace {

// A temporary file renamed over the old one, so a failed run never leaves half a file behind.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kt_help_gen FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "kt_help_gen: cannot create " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    int written = 0;
    for (const std::string& topic : kt::help::allHelpTopics()) {
        for (const int language : {0, kt::help::kLanguageEnglish}) {
            const kt::help::RtfDocument doc = kt::help::helpDocument(topic, language);
            const std::string name = kt::help::helpFileName(topic, language);
            if (doc.paragraphs.empty()) {
                std::cerr << "kt_help_gen: no text for " << name << "\n";
                return 1;
            }
            if (!writeFile(folder / name, kt::help::writeRtf(doc))) {
                std::cerr << "kt_help_gen: cannot write " << (folder / name) << "\n";
                return 1;
            }
            ++written;
        }
    }
    std::cout << "kt_help_gen: " << written << " help files in " << folder.string() << "\n";
    return 0;
}
