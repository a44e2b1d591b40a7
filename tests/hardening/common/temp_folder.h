// A new empty folder under the system's temporary folder, removed with everything in it when this goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace kite::hardening {

class TempFolder final {
public:
    explicit TempFolder(std::string_view prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_ = {};
};

}  // namespace kite::hardening
