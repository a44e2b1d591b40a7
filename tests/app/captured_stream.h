// A stream a command writes its answer or its complaint to, read back once the command is done.
#pragma once

#include <cstdio>
#include <string>

namespace kite::app {

class CapturedStream final {
public:
    CapturedStream();
    ~CapturedStream();
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::FILE* File() const { return file_; }
    // Everything written so far.
    std::string Text() const;

private:
    std::FILE* file_ = nullptr;
};

}  // namespace kite::app
