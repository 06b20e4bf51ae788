#include "project/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

// A file written beside its final place and renamed over it only when complete, so that a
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
        if (path_.empty() || path_.back() == '/') return false;
        std::string pattern = folderOf(path_) + "/." + nameOf(path_) + ".XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd_ = ::mkstemp(name.data());
        if (fd_ < 0) return false;
        temp_.assign(name.data());
        // The new file gets the old one's permissions, or what a newly created file would get.
        struct stat old {};
        if (::stat(path_.c_str(), &old) == 0) {
            ::fchmod(fd_, old.st_mode & 07777);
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
        if (!synced || !closed || ::rename(temp_.c_str(), path_.c_str()) != 0) return false;
        temp_.clear();
        return true;
    }

private:
    std::string path_;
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
