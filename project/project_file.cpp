#include "project/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>
#include <utility>
#include <vector>

#include "project/archive.h"
#include "project/project_mapping.h"

namespace kt::project {

namespace {

class FileSource : public ByteSource {
public:
    explicit FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
    size_t read(uint8_t* data, size_t size) override {
        // Never more than the size taken at the open: the reader's limits are computed from it,
        // and a file that grows meanwhile (another program still writing it) must not exceed them.
        if (uint64_t(size) > size_ - delivered_) size = size_t(size_ - delivered_);
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd_, data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;   // end of file, or an error the reader sees as the end
            done += size_t(n);
        }
        delivered_ += done;
        return done;
    }
    uint64_t size() const override { return size_; }

private:
    int fd_;
    uint64_t size_;
    uint64_t delivered_ = 0;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    bool write(const uint8_t* data, size_t size) override {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

private:
    int fd_;
};

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void showReadFailed(kt::MessageSink& messages) {
    messages.showMessage(kMessageReadFailed, MessageIcon::Error);
}

}  // namespace

bool readProjectFile(const std::string& path, CFlowsetSave& project, kt::MessageSink* messages) {
    // Only a regular file: a path naming a pipe or a device must not stall the program.
    // A file that cannot be opened leaves the project's contents as they were.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        project.loadedOk = false;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        project.loadedOk = false;
        return false;
    }
    FileSource source(fd, uint64_t(st.st_size));
    CArchive ar(source);
    ar.messages = messages;
    project.Serialize(ar);
    ::close(fd);
    return project.loadedOk;
}

namespace {

// Where a save writes. The user named this path, so a symbolic link is followed to the file it
// leads to (a dangling one to the file it would lead to), and that file is what gets replaced:
// replacing the link itself would leave the file the user meant as it was. Only a regular file,
// or nothing at all, may be replaced; a pipe, a device, a socket or a folder at that place is
// not a project and is left alone.
bool resolveSaveTarget(const std::string& path, std::string& target) {
    // The kernel's own limit on links followed in one path.
    constexpr int kMaxLinks = 40;
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        if (current.empty() || current.back() == '/') return false;
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            target = current;   // nothing there yet: the save creates it
            return true;
        }
        if (S_ISREG(st.st_mode)) {
            target = current;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) return false;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), link, sizeof link);
        if (n <= 0 || size_t(n) >= sizeof link) return false;
        const std::string next(link, size_t(n));
        // A relative link counts from the folder the link lies in.
        current = next.front() == '/' ? next : folderOf(current) + "/" + next;
    }
    return false;
}

// A file written beside the file it replaces and renamed over it only when complete, so that a
// failed save leaves the old file as it was. Dropped without commit(), the new file goes away.
class ReplacementFile {
public:
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    explicit ReplacementFile(std::string path) : path_(std::move(path)) {}
    ~ReplacementFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!temp_.empty()) ::unlink(temp_.c_str());
    }

    bool create() {
        if (!resolveSaveTarget(path_, target_)) return false;
        // The temporary name does not grow with the target's, so a name as long as the folder
        // allows can still be saved.
        std::string pattern = folderOf(target_) + "/.ktp-save-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) return false;
        temp_.assign(name.data());
        // The new file gets the old one's permissions and, where allowed, its owner; a new
        // file gets what a newly created file would get.
        struct stat old {};
        if (::stat(target_.c_str(), &old) == 0) {
            ::fchmod(fd_, old.st_mode & 07777);
            if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
                if (::fchown(fd_, old.st_uid, old.st_gid) != 0) { /* kept as ours */ }
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd_, 0666 & ~mask);
        }
        return true;
    }

    bool write(CFlowsetSave& project) {
        try {
            FileSink sink(fd_);
            CArchive ar(sink);
            project.Serialize(ar);
            ar.flush();
            return true;
        } catch (const ArchiveError&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    bool commit() {
        const bool synced = ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (!synced || !closed) return false;
        // Looked at once more just before the rename: what took the target's place while the
        // file was written must still be a regular file, or nothing.
        struct stat now {};
        if (::lstat(target_.c_str(), &now) == 0 ? !S_ISREG(now.st_mode) : errno != ENOENT) return false;
        if (::rename(temp_.c_str(), target_.c_str()) != 0) return false;
        temp_.clear();
        // The new name on the disk too, so a power cut cannot bring the old file back.
        const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return true;
    }

private:
    std::string path_;
    std::string target_;   // the file that gets replaced: path_ with its links followed
    std::string temp_;
    int fd_ = -1;
};

}  // namespace

bool writeProjectFile(const std::string& path, CFlowsetSave& project) {
    ReplacementFile file(path);
    return file.create() && file.write(project) && file.commit();
}

bool openProject(const std::string& path, CFlowsetSave& project, Emulator& emulator, kt::MessageSink& messages) {
    const bool loaded = readProjectFile(path, project, &messages);
    if (loaded) {
        copyProjectToMemory(project, emulator);
        emulator.powerOnReset();
    } else {
        showReadFailed(messages);
    }
    emulator.applyPackageConfiguration(PackageDirection::WindowToStructure);
    return loaded;
}

bool saveProject(const std::string& path, CFlowsetSave& project, const Emulator& emulator, kt::MessageSink& messages) {
    // The file first: when it cannot even be created, the project is left as it was.
    ReplacementFile file(path);
    bool saved = file.create();
    if (saved) {
        copyMemoryToProject(emulator, project);
        saved = file.write(project) && file.commit();
    }
    if (saved) return true;
    messages.showMessage(kMessageSaveFailed, MessageIcon::Error);
    return false;
}

}  // namespace kt::project
