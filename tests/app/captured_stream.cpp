/*
 * Keeps what is written in an unnamed temporary file. Reading flushes, rewinds and copies it in
 * 512-byte pieces, ending where later writes carry on.
 */
#include "app/captured_stream.h"

namespace kite::app {

CapturedStream::CapturedStream() : file_(std::tmpfile()) {}

CapturedStream::~CapturedStream() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

std::string CapturedStream::Text() const {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    char buffer[512];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file_)) > 0) {
        text.append(buffer, read);
    }
    return text;
}

}  // namespace kite::app
