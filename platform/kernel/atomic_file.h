// Replacing a host file whole: written to a hidden temporary file beside it, synced and renamed
// over it, so that a reader or a crash sees the old file or the whole new one, never a part.
#pragma once
#include <string>
#include <string_view>

namespace w32::kernel {

// Written piece by piece, then committed; one that is not committed leaves nothing behind.
// Every step answers 0 or the errno of what failed, and after a failure the file stays as it was.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    int error() const { return error_; }  // of the temporary file's creation or a write
    int write(std::string_view bytes);
    int commit();
    // Puts the file in place only when nothing has the name yet; one that exists is kept and
    // counts as success, since a second process may have made it meanwhile.
    int commit_if_absent();

private:
    void discard();
    int close_synced();

    std::string path_;
    std::string temp_;
    int fd_;
    int error_ = 0;
};

// The whole content at once: 0, or the errno of the step that failed.
int write_file_atomically(const std::string& path, std::string_view data);
// The same for a file made only when missing (commit_if_absent).
int create_file_atomically(const std::string& path, std::string_view data);

}  // namespace w32::kernel
