// The developer log's copy on disk: kite.log in the data directory, written line by line as the game runs, so it
// survives a crash. The previous run's log is kept beside it as kite.log.old.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/log.h"

namespace kite::platform {

class LogFile final {
public:
    // Creates the directory if needed and starts writing every line of the log; nullptr, with the reason in
    // error, when the file cannot be written.
    static std::unique_ptr<LogFile> Open(base::Log& log, const std::filesystem::path& directory, std::string& error);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    LogFile(base::Log& log, std::filesystem::path path, std::FILE* file);
    void Write(std::string_view line);

    base::Log* log_ = nullptr;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    int sinkId_ = 0;
};

}  // namespace kite::platform
