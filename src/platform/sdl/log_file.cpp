/*
 * Copies each log line to a file through a sink registered with the log. Open prepares the
 * directory, sets the previous file aside and opens the new one; the object exists only once the
 * file is open, so Write and the destructor need no null check.
 */
#include "platform/sdl/log_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kite::platform {

std::unique_ptr<LogFile> LogFile::Open(base::Log& log, const std::filesystem::path& directory, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(directory, code);
    if (code) {
        error = "cannot make " + directory.string() + ": " + code.message();
        return nullptr;
    }
    const std::filesystem::path path = directory / "kite.log";
    // The rename must come before the fopen below, whose "w" mode would empty the last run's log.
    if (std::filesystem::exists(path, code)) {
        // One run back is enough to compare with; losing it is no reason not to log this run.
        std::filesystem::rename(path, directory / "kite.log.old", code);
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(log, path, file));
}

LogFile::LogFile(base::Log& log, std::filesystem::path path, std::FILE* file)
    : log_(&log), path_(std::move(path)), file_(file) {
    // The sink holds this object's address, so it must be removed before the object goes.
    sinkId_ = log_->AddSink([this](std::string_view line) { Write(line); });
}

LogFile::~LogFile() {
    // Detached before the file closes, or a later line would be written to a closed file.
    log_->RemoveSink(sinkId_);
    std::fclose(file_);
}

void LogFile::Write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushing each line hands it to the system at once, so a crash of the game does not lose it
    // in the buffer.
    std::fflush(file_);
}

}  // namespace kite::platform
