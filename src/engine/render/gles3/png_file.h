// Pictures to and from PNG files, through Cairo.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources/picture.h"

namespace kite::engine::gles3 {

class PngFile final {
public:
    // Writes the picture whole or not at all (see base::OutputFile); false with the reason in error, one line, when
    // it cannot be written.
    static bool Write(const Picture& picture, const std::filesystem::path& path, std::string& error);
    // Reads a PNG file into straight RGBA; nothing, with the reason in error, when it cannot be read.
    static std::optional<Picture> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace kite::engine::gles3
