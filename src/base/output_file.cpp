/*
 * Replaces a file in one step by way of a temporary one beside it. Construction checks the target
 * and opens the temporary file, Write appends to it, and Commit flushes, closes and renames it;
 * WriteWhole runs that sequence around a callback. The first failure is kept in error_, which
 * turns later calls into no-ops and is what Failed() reads. Commit comes last and succeeds at most
 * once, since it gives up the stream.
 */
#include "base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "base/printable.h"

namespace kite::base {

namespace {

// The cause of a failed file operation in a player's words.
std::string Cause(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "no such folder";
        case ENOTDIR:
            return "a part of the path is not a folder";
        case EISDIR:
            return "it is a folder";
        case EACCES:
        case EPERM:
            return "no permission to write there";
        case ENOSPC:
        case EDQUOT:
            return "no space left on the disk";
        case EROFS:
            return "the disk is read-only";
        case ENAMETOOLONG:
            return "the name is too long";
        default:
            return std::strerror(errorNumber);
    }
}

std::string Reason(const std::filesystem::path& file, const std::string& cause) {
    return "cannot write \"" + Printable(file.string()) + "\": " + cause;
}

// A bare name such as "out.png" has an empty parent path, which stands for the current folder.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A new, empty temporary file in the folder, open for writing; -1 with errno set when none can be made.
int MakeTemporary(const std::filesystem::path& folder, std::filesystem::path& made) {
    // mkostemp replaces the six X characters in place, so it needs a writable string; made is set
    // only on success, so an empty path means there is nothing to unlink.
    std::string pattern = (folder / ".kite-XXXXXX").string();
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0) {
        made = pattern;
    }
    return descriptor;
}

}  // namespace

std::optional<std::string> OutputFile::CheckWritable(const std::filesystem::path& file) {
    if (file.empty()) {
        return "no file name given";
    }
    // A path ending in a separator, such as "shots/", has no file name.
    if (!file.has_filename()) {
        return Reason(file, Cause(EISDIR));
    }
    struct stat status = {};
    if (stat(file.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return Reason(file, Cause(EISDIR));
        }
    } else if (errno != ENOENT) {
        return Reason(file, Cause(errno));
    }
    const std::filesystem::path folder = FolderOf(file);
    if (stat(folder.c_str(), &status) != 0) {
        return Reason(file, Cause(errno));
    }
    if (!S_ISDIR(status.st_mode)) {
        return Reason(file, Cause(ENOTDIR));
    }
    const long longestName = pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when there is no limit or it cannot tell; the length then goes unchecked
    // here.
    if (longestName > 0 && file.filename().string().size() > static_cast<std::size_t>(longestName)) {
        return Reason(file, Cause(ENAMETOOLONG));
    }
    // The surest test of the folder is the temporary file the writing will use.
    std::filesystem::path made;
    const int descriptor = MakeTemporary(folder, made);
    if (descriptor < 0) {
        return Reason(file, Cause(errno));
    }
    close(descriptor);
    unlink(made.c_str());
    return std::nullopt;
}

bool OutputFile::WriteWhole(const std::filesystem::path& file, const std::function<bool(const Sink& sink)>& writer,
                            std::string& error) {
    OutputFile out(file);
    const Sink sink = [&out](const void* data, std::size_t size) { return out.Write(data, size); };
    // The writer is not called when the temporary file could not be opened.
    const bool made = !out.Failed() && writer(sink);
    if (made && out.Commit()) {
        return true;
    }
    // A recorded file error wins; the general text is for a writer that returned false on its own.
    error = out.Failed() ? out.Error() : Reason(file, "its contents could not be made");
    return false;
}

OutputFile::OutputFile(std::filesystem::path file) : file_(std::move(file)) {
    if (const std::optional<std::string> reason = CheckWritable(file_)) {
        error_ = *reason;
        return;
    }
    const int descriptor = MakeTemporary(FolderOf(file_), temporary_);
    if (descriptor < 0) {
        Fail(errno);
        return;
    }
    // The file gets the permissions any new file of the player's gets; the temporary one was made private.
    const mode_t mask = umask(0);
    umask(mask);
    // The mask can only be read by setting it, hence the two umask calls. A mask of 022 gives 0666
    // & ~022 = 0644.
    fchmod(descriptor, 0666 & ~mask);
    stream_ = fdopen(descriptor, "wb");
    if (stream_ == nullptr) {
        // Fail comes before close, which may change errno.
        Fail(errno);
        close(descriptor);
    }
}

// After a failed Commit the stream is already closed and null, so only the temporary file is left
// to remove.
OutputFile::~OutputFile() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    if (!committed_ && !temporary_.empty()) {
        unlink(temporary_.c_str());
    }
}

void OutputFile::Fail(int errorNumber) {
    // Later errors are often consequences of the first, so the first one stays.
    if (error_.empty()) {
        error_ = Reason(file_, Cause(errorNumber));
    }
}

bool OutputFile::Write(const void* data, std::size_t size) {
    if (Failed()) {
        return false;
    }
    if (size > 0 && std::fwrite(data, 1, size, stream_) != size) {
        Fail(errno);
        return false;
    }
    return true;
}

bool OutputFile::Commit() {
    if (Failed()) {
        return false;
    }
    // Clearing stream_ first keeps the destructor from closing the stream a second time.
    std::FILE* stream = std::exchange(stream_, nullptr);
    // fflush empties the library's buffer into the system and fsync puts that on the disk; both
    // must precede the rename, or the name could point at incomplete contents after a crash.
    const bool synced = std::fflush(stream) == 0 && fsync(fileno(stream)) == 0;
    // Saved because fclose may overwrite errno.
    const int syncError = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!synced || !closed) {
        Fail(synced ? errno : syncError);
        return false;
    }
    // rename swaps the name in one step only within one file system, which is why the temporary
    // file shares the target's folder.
    if (std::rename(temporary_.c_str(), file_.c_str()) != 0) {
        Fail(errno);
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace kite::base
