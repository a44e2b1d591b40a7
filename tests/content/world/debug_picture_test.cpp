/*
 * Draws generated worlds to PNG files and checks the result from outside, by reading the size back
 * from the raw file header. Both tests take the world from the shared cache and its anchors from a
 * new description, and hand the two to WriteDebugPicture. The first removes its file and also
 * tries a path that cannot be written; the second leaves its files on disk and is skipped unless
 * the environment names a directory.
 */
#include "content/world/debug_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/world/world_cache.h"
#include "content/world/world_catalogue.h"

namespace kite::content {
namespace {

struct PngSize {
    bool valid = false;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The signature and the IHDR chunk's width and height, big-endian, at bytes 16 to 23.
PngSize ReadPngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Zero-filled, so bytes that a missing or short file does not supply read as 0; gcount then
    // stays below 24 and valid is false.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof(header));
    PngSize size;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    size.valid = file.gcount() == 24 && std::equal(signature, signature + 8, header);
    const auto word = [&](int at) {
        // Each byte is widened before its shift, as a promoted int could overflow at 24 bits.
        // Bytes 0, 0, 1, 0xF4 give 256 + 244 = 500.
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
               uint32_t{header[at + 3]};
    };
    size.width = word(16);
    size.height = word(20);
    return size;
}

TEST(DebugPictureTest, WritesAPngOfTheWholeWorld) {
    const WorldResult& result = test::GeneratedWorld("Demonstrate");
    ASSERT_TRUE(result.world.has_value());
    const std::string path = ::testing::TempDir() + "kite_demonstrate_world.png";
    DebugPictureDef def;
    def.pixelsPerMetre = 1.0f;
    ASSERT_TRUE(WriteDebugPicture(*result.world, DescribeWorld("Demonstrate")->anchors, path, def));
    const PngSize size = ReadPngSize(path);
    EXPECT_TRUE(size.valid);
    EXPECT_EQ(size.width, 500u);
    EXPECT_EQ(size.height, 500u);
    std::remove(path.c_str());
    EXPECT_FALSE(WriteDebugPicture(*result.world, {}, "/nonexistent-directory/world.png", def));
}

// With KITE_WORLD_PICTURES set to a directory, every world's picture is written there for a person to look at.
TEST(DebugPictureTest, WritesEveryWorldWhenAsked) {
    const char* directory = std::getenv("KITE_WORLD_PICTURES");
    if (directory == nullptr) {
        GTEST_SKIP() << "KITE_WORLD_PICTURES is not set";
    }
    for (const std::string& name : WorldNames()) {
        const WorldResult& result = test::GeneratedWorld(name);
        ASSERT_TRUE(result.world.has_value()) << name;
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '_');
        const std::string path = std::string(directory) + "/" + file + ".png";
        DebugPictureDef def;
        // Worlds more than 700 samples wide are drawn at half the scale, which limits the size of
        // their pictures.
        def.pixelsPerMetre = result.world->heights.Width() > 700 ? 1.0f : 2.0f;
        EXPECT_TRUE(WriteDebugPicture(*result.world, DescribeWorld(name)->anchors, path, def)) << path;
        std::printf("%s\n", path.c_str());
    }
}

}  // namespace
}  // namespace kite::content
