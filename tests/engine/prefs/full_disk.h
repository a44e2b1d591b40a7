// A disk that can fill up under a test: SQLite's file layer for the process, made the default for as long as this
// lives, passes every call through to the real one, and while the disk is full fails every write as a full disk does.
#pragma once

namespace kite::engine {

class FullDisk final {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void SetFull(bool full);
};

}  // namespace kite::engine
