/*
 * Folds a whole world into one 64-bit number. WorldHash walks the world's parts in a fixed order,
 * and Fnv1a breaks each value into bytes and mixes them into a single running state. The result
 * depends on that order and on the width of each value, so reordering, adding or resizing a field
 * changes the hash of worlds that are themselves unchanged.
 */
#include "content/world/world_hash.h"

#include <bit>
#include <string>

namespace kite::content {

namespace {

class Fnv1a {
public:
    // The order, xor before multiply, is what makes this the 1a variant. The product wraps at 64
    // bits, which is well defined for unsigned numbers.
    void Byte(uint8_t value) {
        hash_ ^= value;
        hash_ *= 0x100000001B3ull;
    }
    // Shifting takes the lowest byte first on any machine, whatever its own byte order: 0x01020304
    // goes in as 04, 03, 02, 01.
    void U32(uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            Byte(static_cast<uint8_t>(value >> (8 * byte)));
        }
    }
    void Int(int value) { U32(static_cast<uint32_t>(value)); }
    // Equal bits are needed, not equal values: 0.0 and -0.0 compare equal but hash differently.
    void Float(float value) { U32(std::bit_cast<uint32_t>(value)); }
    void V2(base::Vector2 v) {
        Float(v.x);
        Float(v.y);
    }
    void V3(base::Vector3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    // The length goes first to keep neighbouring texts apart: "ab", "c" and "a", "bc" hold the
    // same letters, but go in with lengths 2, 1 and 1, 2.
    void Text(const std::string& text) {
        U32(static_cast<uint32_t>(text.size()));
        for (const char c : text) {
            Byte(static_cast<uint8_t>(c));
        }
    }
    // The count goes first here too, so an empty list still leaves its mark. The caller's add
    // feeds each item into the same hasher, which it captures by reference.
    template <typename T, typename Add>
    void List(const std::vector<T>& items, Add add) {
        U32(static_cast<uint32_t>(items.size()));
        for (const T& item : items) {
            add(item);
        }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

// The fields are listed by hand: a new member of World or of its parts has no effect on the hash
// until it is added here.
uint64_t WorldHash(const World& world) {
    Fnv1a h;
    h.Text(world.name);
    // Origin and size set apart grids that hold the same values in another shape, such as 2 by 8
    // and 4 by 4.
    h.V2(world.heights.Origin());
    h.Int(world.heights.Width());
    h.Int(world.heights.Depth());
    h.List(world.heights.Heights(), [&](float v) { h.Float(v); });
    h.Int(world.ground.Width());
    h.Int(world.ground.Depth());
    h.List(world.ground.Cells(), [&](GroundClass c) { h.Byte(static_cast<uint8_t>(c)); });
    h.List(world.features, [&](const Feature& f) {
        h.Int(static_cast<int>(f.symbol));
        h.Text(f.name);
        h.V3(f.position);
        h.V2(f.axis);
        h.Float(f.halfLength);
        h.Float(f.halfWidth);
        h.Float(f.size);
    });
    h.List(world.trees, [&](const Tree& t) {
        h.V3(t.position);
        h.Byte(static_cast<uint8_t>(t.kind));
        h.Float(t.height);
        h.Float(t.trunkRadius);
        h.Float(t.crownRadius);
    });
    h.List(world.bushes, [&](const Bush& b) {
        h.V3(b.position);
        h.Float(b.radius);
        h.Float(b.height);
    });
    h.List(world.boulders, [&](const Boulder& b) {
        h.V3(b.position);
        h.Float(b.radius);
        h.Float(b.height);
    });
    h.List(world.cliffs, [&](const Cliff& c) {
        h.V3(c.a);
        h.V3(c.b);
        h.Float(c.height);
        h.V2(c.outward);
    });
    h.List(world.buildings, [&](const Building& b) {
        h.V3(b.centre);
        h.V2(b.axis);
        h.Float(b.halfLength);
        h.Float(b.halfWidth);
        h.Float(b.height);
    });
    h.List(world.ruins, [&](const Ruin& r) {
        h.V3(r.centre);
        h.V2(r.axis);
        h.Float(r.halfLength);
        h.Float(r.halfWidth);
        h.Float(r.wallHeight);
    });
    h.List(world.fences, [&](const Fence& f) {
        // Nested lists write their own count, so points cannot slip from one fence to the next
        // unnoticed.
        h.List(f.points, [&](base::Vector2 p) { h.V2(p); });
        h.Float(f.height);
        h.Byte(f.isEdge ? 1 : 0);
    });
    h.List(world.ponds, [&](const Pond& p) {
        h.Text(p.name);
        h.V2(p.centre);
        h.V2(p.axis);
        h.Float(p.halfLength);
        h.Float(p.halfWidth);
        h.Float(p.level);
        h.Byte(p.isLake ? 1 : 0);
    });
    h.List(world.streams, [&](const Stream& s) {
        h.Text(s.name);
        h.List(s.points, [&](base::Vector3 p) { h.V3(p); });
        h.Float(s.width);
        h.Byte(s.isRiver ? 1 : 0);
    });
    h.List(world.tracks, [&](const Track& t) {
        h.Text(t.name);
        h.Byte(static_cast<uint8_t>(t.kind));
        h.List(t.points, [&](base::Vector2 p) { h.V2(p); });
        h.Float(t.width);
    });
    h.List(world.crossings, [&](const Crossing& c) {
        h.Byte(static_cast<uint8_t>(c.kind));
        h.Text(c.track);
        h.V3(c.a);
        h.V3(c.b);
        h.Float(c.width);
    });
    h.List(world.speedZones, [&](const SpeedZone& z) {
        h.V3(z.centre);
        h.V3(z.size);
        h.Float(z.factor);
    });
    h.List(world.edge, [&](const EdgePiece& e) {
        h.V2(e.a);
        h.V2(e.b);
        h.Byte(static_cast<uint8_t>(e.kind));
    });
    return h.Value();
}

}  // namespace kite::content
