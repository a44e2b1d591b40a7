// A file that is written whole or not at all: its bytes go to a temporary file in the same folder, which takes the
// file's place only once every byte is written and on the disk. A full disk or a failed write leaves the file as it
// was, or absent, and takes the temporary file away again.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kite::base {

class OutputFile final {
public:
    // Takes the next bytes of the file; false once writing has failed.
    using Sink = std::function<bool(const void* data, std::size_t size)>;

    // Writes the file whole, or not at all, with the bytes the writer hands the sink in pieces; the writer returns
    // false when it failed itself. False, with the reason in error as one line, when the file was not written.
    static bool WriteWhole(const std::filesystem::path& file, const std::function<bool(const Sink& sink)>& writer,
                           std::string& error);

    // Whether the file can be written, found out before the work of making its contents: its folder is there and
    // takes new files, and its name is short enough and no folder's. Nothing when it can, else the reason, with the
    // file's name, as one line.
    static std::optional<std::string> CheckWritable(const std::filesystem::path& file);

    // Creates the temporary file; Failed() tells whether that worked.
    explicit OutputFile(std::filesystem::path file);
    // Takes the temporary file away unless Commit() put it in place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with the reason kept, once any write has failed; later writes do nothing.
    bool Write(const void* data, std::size_t size);
    // Puts everything on the disk and the temporary file in the file's place; false, with the reason kept, when
    // some step failed, and then the file is as it was.
    bool Commit();

    bool Failed() const { return !error_.empty(); }
    // Why the file could not be written, with its name, as one line.
    const std::string& Error() const { return error_; }

private:
    void Fail(int errorNumber);

    std::filesystem::path file_;
    std::filesystem::path temporary_ = {};
    std::FILE* stream_ = nullptr;
    bool committed_ = false;
    std::string error_ = {};
};

}  // namespace kite::base
