#include "shell/ini_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/program_folder.h"
#include "shell/text_case.h"

namespace kt::shell {

namespace {

// A settings file holds a handful of lines; anything beyond this is not one and is refused
// rather than read into memory.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool readAll(int fd, std::string& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size > kMaxFileSize) return false;
    out.clear();
    char buf[8192];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, size_t(n));
        at += n;
        if (at > kMaxFileSize) return false;
    }
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The copies that save into one folder take turns on the folder itself: the file is replaced
// by a rename on every save, so a lock on the file would be a lock on a file that is gone,
// while the folder stays. Blocks until the lock is granted; -1 when the folder cannot be opened.
int lockFolder(const std::string& folder) {
    const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return -1;
    int r;
    do r = ::flock(fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// Writes text to a new file beside path and renames it over path; mode is the old file's.
bool replaceFile(const std::string& path, const std::string& text, mode_t mode) {
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fchmod(fd, mode & 07777) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // the rename itself reaches the disk with the folder
    const int dir = openRetrying(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::vector<CIniFile::Section> parseIni(std::string_view text) {
    std::vector<CIniFile::Section> sections(1);   // index 0: the lines before the first header
    std::string pendingName;
    bool pending = false;   // a header seen, its section not created until it holds an entry
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r' && end < text.size()) line.remove_suffix(1);
        at = next;

        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            pendingName.assign(line.substr(1, line.size() - 2));
            pending = true;
            continue;
        }
        if (pending) {
            sections.push_back(CIniFile::Section{pendingName, {}, {}});
            pending = false;
        }
        CIniFile::Section& s = sections.back();
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            s.keys.emplace_back(line);
            s.values.emplace_back();
        } else {
            s.keys.emplace_back(line.substr(0, eq));
            s.values.emplace_back(line.substr(eq + 1));
        }
    }
    return sections;
}

uint32_t iniTextToUnsigned(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10u + uint32_t(text[i] - '0');
    return negative ? 0u - v : v;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return textEqualsFolded(a, b); }

CIniFile::~CIniFile() { close(); }

bool CIniFile::open(const std::string& fileName, bool autosave, bool create, bool caseInsensitive) {
    return openIn(settingsFolder(), fileName, autosave, create, caseInsensitive);
}

bool CIniFile::openIn(const std::string& folder, const std::string& fileName, bool autosave, bool create,
                      bool caseInsensitive) {
    close();
    if (folder.empty()) return false;
    std::string path = folder + "/" + fileName;
    const int fd = openRetrying(path.c_str(), O_RDWR | (create ? O_CREAT : 0), 0666);
    if (fd < 0) return false;
    std::string text;
    const bool read = readAll(fd, text);
    ::close(fd);
    if (!read) return false;
    // a link to a settings file elsewhere stays a link: the new file replaces its target
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    path_ = path;
    autosave_ = autosave;
    caseInsensitive_ = caseInsensitive;
    dirty_ = false;
    sections_ = parseIni(text);
    changes_.clear();
    return true;
}

const CIniFile::Section* CIniFile::findSection(std::string_view name) const {
    for (const Section& s : sections_)
        if (caseInsensitive_ ? equalsIgnoringCase(s.name, name) : s.name == name) return &s;
    return nullptr;
}

std::string CIniFile::getString(std::string_view section, std::string_view key, std::string_view def) const {
    const Section* s = findSection(section);
    if (!s) return std::string(def);
    for (size_t i = s->keys.size(); i-- > 0;) {
        if (caseInsensitive_ ? equalsIgnoringCase(s->keys[i], key) : s->keys[i] == key) {
            const std::string& v = s->values[i];
            const size_t semicolon = v.rfind(';');
            return semicolon == std::string::npos ? v : v.substr(0, semicolon);
        }
    }
    return std::string(def);
}

std::vector<std::string> CIniFile::entries(std::string_view section) const {
    std::vector<std::string> out;
    const Section* s = findSection(section);
    if (!s) return out;
    for (size_t i = 0; i < s->keys.size(); ++i) {
        const std::string& v = s->values[i];
        // blank lines and comment lines are no entries
        if ((s->keys[i].empty() && v.empty()) || (!s->keys[i].empty() && s->keys[i][0] == ';')) continue;
        out.push_back(s->keys[i] + "=" + v.substr(0, v.rfind(';')));
    }
    return out;
}

uint32_t CIniFile::getUnsigned(std::string_view section, std::string_view key, uint32_t def) const {
    return iniTextToUnsigned(getString(section, key, std::to_string(def)));
}

int32_t CIniFile::getInteger(std::string_view section, std::string_view key, int32_t def) const {
    return int32_t(iniTextToUnsigned(getString(section, key, std::to_string(def))));
}

std::vector<std::string> CIniFile::keys(std::string_view section) const {
    const Section* s = findSection(section);
    return s ? s->keys : std::vector<std::string>{};
}

bool CIniFile::apply(std::vector<Section>& sections, std::string_view section, std::string_view key,
                     std::string_view value) const {
    auto same = [this](std::string_view a, std::string_view b) {
        return caseInsensitive_ ? equalsIgnoringCase(a, b) : a == b;
    };
    Section* s = nullptr;
    for (Section& candidate : sections)
        if (same(candidate.name, section)) {
            s = &candidate;
            break;
        }
    if (!s) s = &sections.emplace_back(Section{std::string(section), {}, {}});
    for (size_t i = s->keys.size(); i-- > 0;) {
        if (same(s->keys[i], key)) {
            // Values are compared exactly: a help path that differs only in letter case is
            // another folder on this system and must be saved.
            if (s->values[i] == value) return false;
            s->values[i].assign(value);
            return true;
        }
    }
    s->keys.emplace_back(key);
    s->values.emplace_back(value);
    return true;
}

void CIniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    if (!apply(sections_, section, key, value)) return;
    dirty_ = true;
    for (Change& c : changes_) {
        const bool same = caseInsensitive_ ? equalsIgnoringCase(c.section, section) && equalsIgnoringCase(c.key, key)
                                           : c.section == section && c.key == key;
        if (same) {
            c.value.assign(value);
            return;
        }
    }
    changes_.push_back(Change{std::string(section), std::string(key), std::string(value)});
}

void CIniFile::writeUnsigned(std::string_view section, std::string_view key, uint32_t value) {
    writeString(section, key, std::to_string(value));
}

std::string serializeIni(const std::vector<CIniFile::Section>& sections) {
    std::string out;
    for (const CIniFile::Section& s : sections) {
        if (s.keys.empty()) continue;
        if (!s.name.empty()) out += "[" + s.name + "]\r\n";
        for (size_t i = 0; i < s.keys.size(); ++i) {
            out += s.keys[i];
            // A line that was read as "=value" keeps its "=": without it the value would come
            // back as a key, and every save would eat one more "=" of such a line.
            if (!s.keys[i].empty() || !s.values[i].empty()) out += '=';
            out += s.values[i];
            out += "\r\n";
        }
    }
    return out;
}

std::string CIniFile::serialize() const { return serializeIni(sections_); }

bool CIniFile::save() {
    errno = 0;
    const int lock = lockFolder(folderOf(path_));
    if (lock < 0) {
        saveError_ = errno ? errno : EIO;
        return false;
    }
    // what the other programs left in the file meanwhile (a file removed meanwhile is empty)
    std::string text;
    struct stat st {};
    bool ok = true;
    const int fd = openRetrying(path_.c_str(), O_RDONLY);
    if (fd >= 0) {
        ok = readAll(fd, text) && ::fstat(fd, &st) == 0;
        ::close(fd);
    } else if (errno == ENOENT) {
        st.st_mode = 0644;
    } else {
        ok = false;
    }
    if (ok) {
        // this run's own changes on top of it
        std::vector<Section> current = parseIni(text);
        bool changed = false;
        for (const Change& c : changes_) changed = apply(current, c.section, c.key, c.value) || changed;
        if (changed) ok = replaceFile(path_, serializeIni(current), st.st_mode);
        if (ok) sections_ = std::move(current);
    }
    if (!ok) saveError_ = errno ? errno : EIO;
    ::close(lock);   // the next copy's turn
    return ok;
}

bool CIniFile::close() {
    bool ok = true;
    saveError_ = 0;
    if (!path_.empty() && autosave_ && dirty_) ok = save();
    path_.clear();
    sections_.clear();
    changes_.clear();
    dirty_ = false;
    return ok;
}

std::string chooseSettingsFolder(const std::string& programFolder, const char* xdgConfigHome, const char* home) {
    if (!programFolder.empty() && ::access(programFolder.c_str(), W_OK) == 0) return programFolder;
    std::string base;
    if (xdgConfigHome && xdgConfigHome[0] == '/') {
        base = xdgConfigHome;
    } else {
        std::string h = home && home[0] == '/' ? home : "";
        if (h.empty())
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) h = pw->pw_dir;
        if (h.empty()) return {};
        base = h + "/.config";
    }
    return base + "/kt350";
}

std::string settingsFolder() {
    std::error_code ec;
    std::string own = kt::programFolder().string();
    if (own.empty()) own = std::filesystem::current_path(ec).string();
    const std::string folder = chooseSettingsFolder(own, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (folder.empty()) return folder;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace kt::shell
