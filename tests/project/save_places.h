// Places a save can be pointed at, made fresh in a folder of their own: a regular file, links
// to it (directly and through a second link), a dangling link, a link into a read-only place,
// a pipe, a device node, a socket, a folder, a name of 255 bytes, a disk too full for a project
// and a file that cannot be renamed over (another file is mounted on it). Used to drive the window's save command and kt350sim's save over the same cases.
//
// The read-only place and the full disk are small file systems mounted for the test (a root
// user writes through permission bits, so only a read-only mount stops it); the device node is
// made with mknod in the test folder. Where the rights for that are missing, the places that
// need them are left out and named in skipped.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kt::test {

inline std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// What a save onto a place must do.
enum class SaveOutcome {
    Writes,    // the project lands in `written`; a link on the way stays a link
    Refuses,   // message 112; whatever is at the path, and at `written`, stays as it was
};

struct SavePlace {
    std::string what;
    std::string path;      // what the user chose
    SaveOutcome outcome;
    std::string written;   // the file that receives the project, or that must stay unchanged
};

class SavePlaces {
public:
    // The bytes every existing file starts with: not a project, so a save that wrote them is seen.
    const std::vector<uint8_t> oldBytes = {'o', 'l', 'd', '\n'};

    explicit SavePlaces(const std::string& tag) {
        dir_ = ::testing::TempDir() + "save_places_" + tag + "_" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ + "real");
        putFile(dir_ + "real/plant.ktp", oldBytes);
        putFile(dir_ + "real/chained.ktp", oldBytes);

        add("a new file", "new.ktp", SaveOutcome::Writes, "new.ktp");
        putFile(dir_ + "old.ktp", oldBytes);
        add("an existing file", "old.ktp", SaveOutcome::Writes, "old.ktp");
        link("real/plant.ktp", "link.ktp");
        add("a link to a file", "link.ktp", SaveOutcome::Writes, "real/plant.ktp");
        link(dir_ + "real/chained.ktp", "real/second_link.ktp");
        link("real/second_link.ktp", "first_link.ktp");
        add("a link to a link to a file", "first_link.ktp", SaveOutcome::Writes, "real/chained.ktp");
        link("real/created.ktp", "dangling.ktp");
        add("a dangling link", "dangling.ktp", SaveOutcome::Writes, "real/created.ktp");
        link("missing_folder/x.ktp", "dangling_nowhere.ktp");
        add("a link into a missing folder", "dangling_nowhere.ktp", SaveOutcome::Refuses, "");
        link("loop_b.ktp", "loop_a.ktp");
        link("loop_a.ktp", "loop_b.ktp");
        add("a loop of links", "loop_a.ktp", SaveOutcome::Refuses, "");

        const std::string longName = std::string(251, 'n') + ".ktp";
        add("a name of 255 bytes", longName, SaveOutcome::Writes, longName);
        putFile(dir_ + "long_old_" + std::string(238, 'o') + ".ktp", oldBytes);
        add("an existing file with a 250-byte name", "long_old_" + std::string(238, 'o') + ".ktp",
            SaveOutcome::Writes, "long_old_" + std::string(238, 'o') + ".ktp");

        EXPECT_EQ(::mkfifo((dir_ + "pipe.ktp").c_str(), 0644), 0) << std::strerror(errno);
        add("a FIFO", "pipe.ktp", SaveOutcome::Refuses, "");
        link("pipe.ktp", "link_to_pipe.ktp");
        add("a link to a FIFO", "link_to_pipe.ktp", SaveOutcome::Refuses, "");
        std::filesystem::create_directories(dir_ + "folder.ktp");
        add("a folder", "folder.ktp", SaveOutcome::Refuses, "");
        add("a folder named with a slash", "real/", SaveOutcome::Refuses, "");
        link("real", "link_to_folder.ktp");
        add("a link to a folder", "link_to_folder.ktp", SaveOutcome::Refuses, "");
        makeSocket("socket.ktp");
        add("a socket", "socket.ktp", SaveOutcome::Refuses, "");

        // A node of the null device, made here: a save that replaced it would show as a file.
        if (::mknod((dir_ + "device.ktp").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
            add("a device node", "device.ktp", SaveOutcome::Refuses, "");
            link("device.ktp", "link_to_device.ktp");
            add("a link to a device node", "link_to_device.ktp", SaveOutcome::Refuses, "");
        } else {
            skipped += "device node (" + std::string(std::strerror(errno)) + ") ";
        }

        // A read-only place with a project in it, and a link from here into it.
        std::filesystem::create_directories(dir_ + "ro");
        if (mountSmall("ro", "size=64k")) {
            putFile(dir_ + "ro/locked.ktp", oldBytes);
            if (::mount(nullptr, (dir_ + "ro").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                ADD_FAILURE() << "remount read-only: " << std::strerror(errno);
        } else if (::geteuid() != 0) {
            putFile(dir_ + "ro/locked.ktp", oldBytes);
            std::filesystem::permissions(dir_ + "ro", std::filesystem::perms(0555));
        } else {
            skipped += "read-only place (" + std::string(std::strerror(errno)) + ") ";
        }
        if (std::filesystem::exists(dir_ + "ro/locked.ktp")) {
            link("ro/locked.ktp", "link_into_ro.ktp");
            add("a link into a read-only place", "link_into_ro.ktp", SaveOutcome::Refuses, "ro/locked.ktp");
            add("a file in a read-only place", "ro/locked.ktp", SaveOutcome::Refuses, "ro/locked.ktp");
            link("ro/new.ktp", "dangling_into_ro.ktp");
            add("a dangling link into a read-only place", "dangling_into_ro.ktp", SaveOutcome::Refuses, "");
        }

        // A file another file is mounted on: it can be written, but not renamed over.
        putFile(dir_ + "busy_source.ktp", oldBytes);
        putFile(dir_ + "busy.ktp", oldBytes);
        if (::mount((dir_ + "busy_source.ktp").c_str(), (dir_ + "busy.ktp").c_str(), nullptr, MS_BIND, nullptr) == 0) {
            mounts_.push_back(dir_ + "busy.ktp");
            add("a file the rename cannot replace", "busy.ktp", SaveOutcome::Refuses, "busy.ktp");
        } else {
            skipped += "failed rename (" + std::string(std::strerror(errno)) + ") ";
        }

        // A disk with room for the old file but not for a project.
        std::filesystem::create_directories(dir_ + "full");
        if (mountSmall("full", "size=8k")) {
            putFile(dir_ + "full/plant.ktp", oldBytes);
            add("a full disk", "full/plant.ktp", SaveOutcome::Refuses, "full/plant.ktp");
        } else {
            skipped += "full disk (" + std::string(std::strerror(errno)) + ") ";
        }
    }

    ~SavePlaces() {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::permissions(dir_ + "ro", std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    SavePlaces(const SavePlaces&) = delete;
    SavePlaces& operator=(const SavePlaces&) = delete;

    const std::string& dir() const { return dir_; }
    const std::vector<SavePlace>& places() const { return places_; }
    std::string skipped;

    // Notes what is at every place before the save, to compare after it.
    struct Snapshot {
        bool exists = false;
        mode_t type = 0;
        std::string linkText;
        std::vector<uint8_t> bytes;
        bool operator==(const Snapshot&) const = default;
        std::string describe() const {
            if (!exists) return "nothing";
            switch (type) {
            case S_IFLNK: return "a link to " + linkText;
            case S_IFREG: return "a file of " + std::to_string(bytes.size()) + " bytes";
            case S_IFIFO: return "a FIFO";
            case S_IFCHR: return "a device node";
            case S_IFSOCK: return "a socket";
            case S_IFDIR: return "a folder";
            default: return "something else";
            }
        }
    };
    static Snapshot snapshot(const std::string& path) {
        Snapshot s;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return s;
        s.exists = true;
        s.type = st.st_mode & S_IFMT;
        if (S_ISLNK(st.st_mode)) {
            char buf[4096];
            const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
            if (n > 0) s.linkText.assign(buf, size_t(n));
        } else if (S_ISREG(st.st_mode)) {
            s.bytes = fileBytes(path);
        }
        return s;
    }

    // Checks what a save onto place left: saved is what the save reported, isProject tells
    // whether a file holds a readable project.
    template <typename IsProject>
    void expectOutcome(const SavePlace& place, const Snapshot& pathBefore, const Snapshot& writtenBefore,
                       bool saved, IsProject&& isProject) const {
        const std::string path = dir_ + place.path;
        const Snapshot pathAfter = snapshot(path);
        if (place.outcome == SaveOutcome::Writes) {
            EXPECT_TRUE(saved) << place.what;
            EXPECT_TRUE(isProject(dir_ + place.written)) << place.what;
            if (pathBefore.type == S_IFLNK) {
                EXPECT_EQ(pathAfter.type, mode_t(S_IFLNK)) << place.what << ": the link is now " << pathAfter.describe();
                EXPECT_EQ(pathAfter.linkText, pathBefore.linkText) << place.what;
            }
        } else {
            EXPECT_FALSE(saved) << place.what;
            EXPECT_TRUE(pathAfter == pathBefore) << place.what << ": the path was " << pathBefore.describe()
                                                 << ", now " << pathAfter.describe();
            if (!place.written.empty()) {
                const Snapshot writtenAfter = snapshot(dir_ + place.written);
                EXPECT_TRUE(writtenAfter == writtenBefore) << place.what << ": the old file was "
                                                           << writtenBefore.describe() << ", now "
                                                           << writtenAfter.describe();
            }
        }
        expectNoTemporaryFiles(place.what);
    }

    // No half-written file is left anywhere in the test folder.
    void expectNoTemporaryFiles(const std::string& what) const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 dir_, std::filesystem::directory_options::skip_permission_denied)) {
            const std::string name = entry.path().filename().string();
            EXPECT_NE(name.rfind(".ktp-save-", 0), 0u) << what << ": left " << entry.path();
        }
    }

private:
    void add(const std::string& what, const std::string& path, SaveOutcome outcome, const std::string& written) {
        places_.push_back({what, path, outcome, written});
    }
    void link(const std::string& to, const std::string& name) {
        EXPECT_EQ(::symlink(to.c_str(), (dir_ + name).c_str()), 0) << name << ": " << std::strerror(errno);
    }
    void makeSocket(const std::string& name) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = dir_ + name;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        ::close(fd);
    }
    bool mountSmall(const std::string& name, const char* options) {
        const std::string at = dir_ + name;
        if (::mount("kt_test", at.c_str(), "tmpfs", 0, options) != 0) return false;
        mounts_.push_back(at);
        return true;
    }

    std::string dir_;
    std::vector<SavePlace> places_;
    std::vector<std::string> mounts_;
};

}  // namespace kt::test
