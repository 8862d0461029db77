#pragma once

// A folder on a small file system of its own, to fill up or make read-only for real:
// a tmpfs mounted in a mount namespace private to the test's process, so nothing is
// left mounted when the process ends, however it ends. Root (as CI runs) mounts it
// directly; anyone else through a user namespace where the kernel allows one.

#include <cstddef>
#include <filesystem>
#include <string>

namespace sip::test {

class SmallDisk {
public:
    // Empty when this process can mount one; otherwise why not, for GTEST_SKIP.
    static std::string unavailable();

    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Takes every byte left with a filler file, or gives them back.
    void fill();
    void unfill();
    // Remounts the whole file system read-only, or read-write again.
    void setReadOnly(bool readOnly);
    // Makes one file read-only (a read-only bind mount over it), its folder writable.
    void makeFileReadOnly(const std::filesystem::path& file);
    void makeFileWritable(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
    std::size_t bytes_;
};

}  // namespace sip::test
