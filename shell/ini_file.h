// The shared settings file "kt350_cfg.ini": sections of key=value lines, kept in the order
// they stand so that everything one program does not understand survives its runs.
//
// Both programs (and several Regscope copies) may run at the same time on the same file. Each
// run reads the file at start and, at close, writes back only the keys it changed itself: under
// an exclusive lock (the copies take turns on a lock of the settings folder) the file is read
// again, this run's changes are applied to what is on the disk now, and the result replaces
// the file in one rename. Another program's changes made meanwhile are kept, and a crash
// mid-write leaves the previous file whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kt::shell {

class CIniFile {
public:
    static constexpr const char* kFileName = "kt350_cfg.ini";

    CIniFile() = default;
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // Opens fileName in the settings folder (settingsFolder()). A file already open is saved
    // (when changed) and closed first. With create set a missing file is created. On failure
    // nothing is loaded and the getters give their defaults.
    bool open(const std::string& fileName, bool autosave, bool create, bool caseInsensitive);
    // The same with the folder given (tests, and callers that resolved it themselves).
    bool openIn(const std::string& folder, const std::string& fileName, bool autosave, bool create,
                bool caseInsensitive);

    bool isOpen() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    bool dirty() const { return dirty_; }

    // The value of the last entry of key in the first section of that name, without
    // everything from the last ";" on; def when the section or key is missing.
    std::string getString(std::string_view section, std::string_view key, std::string_view def) const;
    // The text converted as a 32-bit integer: leading blanks, an optional sign, the leading
    // digits, wrapping around on overflow; no digits gives 0.
    uint32_t getUnsigned(std::string_view section, std::string_view key, uint32_t def) const;
    int32_t getInteger(std::string_view section, std::string_view key, int32_t def) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeUnsigned(std::string_view section, std::string_view key, uint32_t value);

    // The keys of the first section of that name, in file order (every entry, repeats too).
    std::vector<std::string> keys(std::string_view section) const;
    // The entries of that section as "key=value" lines in file order, each value without its
    // ";" comment, blank and ";" comment lines left out (the port map's "COMn=PATH" entries).
    std::vector<std::string> entries(std::string_view section) const;

    // Saves when autosave is on and something changed, then forgets everything. Returns false
    // when a save was due and failed (the file on the disk is then left as it was).
    bool close();
    // The errno of the last close whose save failed; 0 after a close that had nothing to
    // save or saved.
    int saveError() const { return saveError_; }

    // The text of the file as it would be written now (CR LF line ends).
    std::string serialize() const;

    struct Section {
        std::string name;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    };
    const std::vector<Section>& sections() const { return sections_; }

private:
    struct Change {
        std::string section;
        std::string key;
        std::string value;
    };

    bool save();
    // Sets key in sections; true when something was added or the value differs.
    bool apply(std::vector<Section>& sections, std::string_view section, std::string_view key,
               std::string_view value) const;
    const Section* findSection(std::string_view name) const;

    std::string path_;
    bool autosave_ = false;
    bool caseInsensitive_ = true;
    bool dirty_ = false;
    int saveError_ = 0;
    std::vector<Section> sections_;
    std::vector<Change> changes_;   // this run's own changes, in the order they were made
};

// Parses the text of a settings file into its sections (lines are not trimmed; one CR before
// each LF is the line end, as text-mode reading has it).
std::vector<CIniFile::Section> parseIni(std::string_view text);

// The text of sections as a settings file: "[name]" unless the name is empty, then
// "key=value" lines ("key=" for a line that had no "=", blank lines blank), CR LF; sections
// without entries are left out.
std::string serializeIni(const std::vector<CIniFile::Section>& sections);

// The 32-bit conversion of the settings values.
uint32_t iniTextToUnsigned(std::string_view text);

// Names compared without regard to letter case, UTF-8 aware (Latin, Greek, Cyrillic letters).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Where the settings file lives: the program's folder when it is writable, otherwise
// $XDG_CONFIG_HOME/kt350 (~/.config/kt350 when that is unset), created when missing.
std::string settingsFolder();
std::string chooseSettingsFolder(const std::string& programFolder, const char* xdgConfigHome, const char* home);

}  // namespace kt::shell
