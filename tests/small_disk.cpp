/*
 * Mounts a size-limited tmpfs on a new temporary folder, so tests meet real disk-full and
 * read-only errors. The first availability check also moves the caller into its own mount
 * namespace, and its answer is kept for the rest of the process. The constructor needs that answer
 * to be empty before it mounts; the fill and remount calls then work on that mount until the
 * destructor detaches it and removes the folder.
 */
#include "small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace sip::test {

namespace fs = std::filesystem;

namespace {

bool writeText(const char* file, const std::string& text) {
    std::ofstream out(file);
    return static_cast<bool>(out << text);
}

// Enters a private mount namespace once per process; answers why not when it cannot.
std::string enterPrivateMounts() {
    // Read before unshare: inside a new user namespace both calls return the overflow id until the
    // maps are written.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
        // The kernel refuses a new user namespace to a multithreaded process, so this fallback
        // must run before other threads start.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("cannot make a private mount namespace: ") + std::strerror(errno);
        // Without privilege, gid_map can be written only after setgroups is denied, so the order
        // matters.
        if (!writeText("/proc/self/setgroups", "deny") ||
            !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map this user into a user namespace";
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make mounts private: ") + std::strerror(errno);
    return {};
}

void check(int rc, const std::string& what) {
    if (rc != 0) throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

std::string SmallDisk::unavailable() {
    static const std::string why = enterPrivateMounts();
    return why;
}

SmallDisk::SmallDisk(std::size_t bytes) : bytes_(bytes) {
    if (!unavailable().empty()) throw std::runtime_error(unavailable());
    static int count = 0;
    path_ = fs::temp_directory_path() / ("sipshop-disk-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    fs::create_directories(path_);
    check(mount("tmpfs", path_.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes_)).c_str()), "mount a tmpfs");
}

SmallDisk::~SmallDisk() {
    // Detaching works even while a file is still open; a plain unmount would fail as busy.
    umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void SmallDisk::fill() {
    const int fd = ::open((path_ / ".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    check(fd < 0 ? -1 : 0, "make the filler");
    const std::vector<char> block(4096, 'x');
    // Whole blocks, then single bytes: every last byte taken.
    while (::write(fd, block.data(), block.size()) > 0) {}
    while (::write(fd, block.data(), 1) > 0) {}
    ::close(fd);
}

void SmallDisk::unfill() { fs::remove(path_ / ".filler"); }

void SmallDisk::setReadOnly(bool readOnly) {
    const std::string options = "size=" + std::to_string(bytes_);
    check(mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), options.c_str()),
          "remount the tmpfs");
}

void SmallDisk::makeFileReadOnly(const fs::path& file) {
    // Two steps, because the kernel ignores the read-only flag on the first bind call.
    check(mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr), "bind " + file.string());
    check(mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), "make it read-only");
}

void SmallDisk::makeFileWritable(const fs::path& file) { check(umount2(file.c_str(), 0), "unbind " + file.string()); }

}  // namespace sip::test
