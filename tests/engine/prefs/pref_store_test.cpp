// The behaviour every preference store shares, run over the memory store and the SQLite store alike.
#include "engine/prefs/pref_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "base/log.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/pref_key.h"
#include "engine/prefs/sqlite_pref_store.h"

namespace kite::engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;

// The alternatives of Value, in the same order, for looping over the types.
enum class Type { Int, Float, String };
constexpr Type allTypes[] = {Type::Int, Type::Float, Type::String};

const char* TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::String:
            return "string";
    }
    return "?";
}

float FloatFromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Floats compare by their bits, so that NaNs and -0.0f count as themselves.
bool Same(const Value& a, const Value& b) {
    // Different types are never equal, and std::get below would throw if b held another type than
    // a.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* real = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*real) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    // Integers and strings compare by value; a string's length counts, so embedded NULs are
    // compared too.
    return a == b;
}

// Makes a value readable in a failure message. Floats also show their bits, since two NaNs, or
// values that round alike in %g, would otherwise look the same.
std::string Describe(const Value& value) {
    char buffer[64] = {};
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        std::snprintf(buffer, sizeof buffer, "int %d", *number);
        return buffer;
    }
    if (const float* real = std::get_if<float>(&value)) {
        std::snprintf(buffer, sizeof buffer, "float %g (bits 0x%08x)", static_cast<double>(*real),
                      std::bit_cast<uint32_t>(*real));
        return buffer;
    }
    std::string text = "string \"";
    for (const char c : std::get<std::string>(value)) {
        // Bytes outside printable ASCII are escaped, so a NUL shows as \x00 and invalid UTF-8
        // cannot garble the output. The cast to unsigned char stops a negative char from being
        // widened: 0xff prints as \xff, not \xffffffff.
        if (c >= 0x20 && c < 0x7f) {
            text += c;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned char>(c));
            text += buffer;
        }
    }
    return text + "\"";
}

// The alternative held by the value picks the setter, and with it the type the key is stored as.
void Put(PrefStore& store, std::string_view key, const Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        store.SetInt(key, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Reads the key with the getter of the default's type.
Value Read(const PrefStore& store, std::string_view key, const Value& defaultValue) {
    if (const int32_t* number = std::get_if<int32_t>(&defaultValue)) {
        return store.GetInt(key, *number);
    }
    if (const float* real = std::get_if<float>(&defaultValue)) {
        return store.GetFloat(key, *real);
    }
    return store.GetString(key, std::get<std::string>(defaultValue));
}

// One value of each type that a read of another type never returns as its default.
Value Sample(Type type) {
    // All three spell the number seven, so a store that converted between types would return 7,
    // 7.0 or "7" here instead of the default.
    switch (type) {
        case Type::Int:
            return int32_t{7};
        case Type::Float:
            return 7.0f;
        case Type::String:
            return std::string("7");
    }
    return {};
}

// A second value for each type, different from Sample and DefaultOf, so that a read shows whether
// the first write, the second write or the default came back.
Value OtherSample(Type type) {
    switch (type) {
        case Type::Int:
            return int32_t{-8};
        case Type::Float:
            return -8.5f;
        case Type::String:
            return std::string("eight");
    }
    return {};
}

Value DefaultOf(Type type) {
    switch (type) {
        case Type::Int:
            return int32_t{10000};
        case Type::Float:
            return 0.2f;
        case Type::String:
            return std::string("Study map");
    }
    return {};
}

// A default that differs from the value, so that a read returning it shows the value was lost.
Value DefaultUnlike(const Value& value) {
    // Flipping every bit always gives a different number: 0 becomes -1, and the smallest int
    // becomes the largest.
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return static_cast<int32_t>(~*number);
    }
    if (const float* real = std::get_if<float>(&value)) {
        // The flipped bits may form a NaN, as 0.0f does with 0xffffffff. That is fine because Same
        // compares bits.
        return FloatFromBits(~std::bit_cast<uint32_t>(*real));
    }
    return std::get<std::string>(value) + " (default)";
}

// Gives the shared tests a memory store through the same calls as SqliteStoreFactory: Open, Store
// and LogLines. There is no log to read, so the lines are always empty.
class MemoryStoreFactory {
public:
    static constexpr const char* name = "Memory";
    // The memory store keeps its values for as long as it lives; a reopen is the same store.
    bool Open() { return true; }
    PrefStore& Store() { return store_; }
    std::vector<std::string> LogLines() const { return {}; }

private:
    MemoryPrefStore store_ = {};
};

// Gives the shared tests a SQLite store in a temporary folder of its own, deleted at the end. Open
// must have returned true before Store or Concrete is called, as both dereference the store, and
// each further Open ends the life of the references they gave out.
class SqliteStoreFactory {
public:
    static constexpr const char* name = "Sqlite";

    SqliteStoreFactory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kite-prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, hence the mutable string. If it
        // fails the folder stays empty and Open reports false.
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
    }
    ~SqliteStoreFactory() {
        // The store goes first so that its file is closed before the folder is deleted. The error
        // code overload keeps a failed deletion from throwing out of the destructor.
        store_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // Closes the store and opens its file again, as the next run of the game does.
    bool Open() {
        // The old store is destroyed before the file is opened again; assigning the new one
        // directly would have both open at once.
        store_.reset();
        if (folder_.empty()) {
            return false;
        }
        store_ = SqlitePrefStore::Open(folder_ / "prefs.sqlite3", log_);
        return store_ != nullptr;
    }
    PrefStore& Store() { return *store_; }
    SqlitePrefStore& Concrete() { return *store_; }
    std::vector<std::string> LogLines() const { return capture_.Lines(); }

private:
    std::filesystem::path folder_ = {};
    // The order of these members matters: the capture is built on the log, and the store, which
    // was given the log, is declared last and so destroyed before both.
    base::Log log_ = {};
    base::LogCapture capture_{log_};
    std::unique_ptr<SqlitePrefStore> store_ = nullptr;
};

// Runs each test below once per factory. GoogleTest builds a new fixture for every test, so each
// starts with an empty store, and a reopen within a test keeps the same folder and log.
template <typename Factory>
class PrefStoreBehaviourTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(factory_.Open()); }
    // Ordinary use never has anything to report.
    void TearDown() override {
        // The log belongs to the factory rather than the store, so lines written before a reopen
        // are seen here too.
        for (const std::string& line : factory_.LogLines()) {
            ADD_FAILURE() << "unexpected log line: " << line;
        }
    }

    PrefStore& Store() { return factory_.Store(); }
    bool Reopen() { return factory_.Open(); }

    Factory factory_ = {};
};

// Names the suites after the stores, so that a failure says Memory or Sqlite instead of a bare
// index.
struct FactoryNames {
    template <typename Factory>
    static std::string GetName(int) {
        return Factory::name;
    }
};

using Factories = testing::Types<MemoryStoreFactory, SqliteStoreFactory>;
TYPED_TEST_SUITE(PrefStoreBehaviourTest, Factories, FactoryNames);

// Reads the same absent key twice with two defaults. If the first read stored or remembered its
// default, the second would return it: after asking with 0, asking with 1 must give 1. The pair
// -0.0f and 0.0f is told apart only because Same looks at the bits.
TYPED_TEST(PrefStoreBehaviourTest, EachReadOfAnAbsentKeyGetsItsOwnDefault) {
    struct Case {
        Value first;
        Value second;
    };
    const Case cases[] = {
        {int32_t{0}, int32_t{1}},
        {int32_t{10000}, int32_t{-1}},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
        {0.2f, 0.5f},
        {-0.0f, 0.0f},
        {FloatFromBits(0x7fc00001u), std::numeric_limits<float>::infinity()},
        {std::string(), std::string("Study map")},
        {std::string("For beginer"), std::string("Distance 1")},
    };
    // Another key in the store must not change what an absent key reads.
    this->Store().SetInt("Rang", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.first) + " then " + Describe(c.second));
        const Value first = Read(this->Store(), "Absent", c.first);
        const Value second = Read(this->Store(), "Absent", c.second);
        EXPECT_TRUE(Same(first, c.first)) << "read " << Describe(first);
        EXPECT_TRUE(Same(second, c.second)) << "read " << Describe(second);
    }
    // Sixteen reads with defaults must not have created the key.
    EXPECT_FALSE(this->Store().HasKey("Absent"));
}

// Covers the six pairs of different types. The key is named after the stored type, so each is
// written twice, once for each other type it is read as.
TYPED_TEST(PrefStoreBehaviourTest, AKeyStoredWithAnotherTypeReadsTheDefault) {
    for (const Type stored : allTypes) {
        for (const Type read : allTypes) {
            if (stored == read) {
                continue;
            }
            SCOPED_TRACE(std::string("stored as ") + TypeName(stored) + ", read as " + TypeName(read));
            const std::string key = std::string("Key ") + TypeName(stored);
            Put(this->Store(), key, Sample(stored));
            const Value result = Read(this->Store(), key, DefaultOf(read));
            EXPECT_TRUE(Same(result, DefaultOf(read))) << "read " << Describe(result);
            // A key of another type still counts as present, although its value cannot be read
            // this way.
            EXPECT_TRUE(this->Store().HasKey(key));
        }
    }
}

// Covers all nine pairs of types, the three equal ones included, each under its own key. All keys
// are written before any is read, so the second pass can check the same data after a reopen
// without writing again.
TYPED_TEST(PrefStoreBehaviourTest, ASetReplacesTheValueAndItsType) {
    for (const Type before : allTypes) {
        for (const Type after : allTypes) {
            const std::string key = std::string(TypeName(before)) + " then " + TypeName(after);
            Put(this->Store(), key, Sample(before));
            Put(this->Store(), key, OtherSample(after));
        }
    }
    // What is read must be the same in this run and in the next.
    for (const bool reopened : {false, true}) {
        if (reopened) {
            ASSERT_TRUE(this->Reopen());
        }
        for (const Type before : allTypes) {
            for (const Type after : allTypes) {
                const std::string key = std::string(TypeName(before)) + " then " + TypeName(after);
                SCOPED_TRACE(key + (reopened ? ", reopened" : ""));
                for (const Type read : allTypes) {
                    // Only the type written last may give a value. For "int then float", reading a
                    // float gives -8.5, while an int read gives 10000 rather than the earlier 7,
                    // and a string read gives "Study map".
                    const Value expected = read == after ? OtherSample(after) : DefaultOf(read);
                    const Value result = Read(this->Store(), key, DefaultOf(read));
                    EXPECT_TRUE(Same(result, expected)) << "read as " << TypeName(read) << ": " << Describe(result)
                                                        << ", expected " << Describe(expected);
                }
            }
        }
    }
}

// Stores values at the edges of each type, and awkward keys, then reads them all after a reopen.
// With SQLite they have to survive in the file; with the memory store the same checks run on the
// store that is still open.
TYPED_TEST(PrefStoreBehaviourTest, EveryValueComesBackExactlyAfterAReopen) {
    struct Case {
        std::string key;
        Value value;
    };
    // Strings with a NUL inside are built with an explicit length, 12 for both, because the
    // constructor from a plain literal would stop at the NUL. The keys have to differ from one
    // another, since everything is written before the first read and a repeated key would replace
    // an earlier value.
    const std::vector<Case> cases = {
        {"int zero", int32_t{0}},
        {"int one", int32_t{1}},
        {"int minus one", int32_t{-1}},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"float zero", 0.0f},
        {"float minus zero", -0.0f},
        {"float 0.2", 0.2f},
        {"float smallest subnormal", FloatFromBits(0x00000001u)},
        {"float max", std::numeric_limits<float>::max()},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"float minus infinity", -std::numeric_limits<float>::infinity()},
        {"float quiet NaN", FloatFromBits(0x7fc00000u)},
        {"float negative NaN with payload", FloatFromBits(0xffc12345u)},
        {"float signalling NaN", FloatFromBits(0x7f800001u)},
        {"string empty", std::string()},
        {"string plain", std::string("Three swamps")},
        {"string unicode", std::string("\u041b\u0435\u0441 \u2014 \u68ee \U0001F332")},
        {"string quotes", std::string("it's \"quoted\"")},
        {"string sql", std::string("'); DROP TABLE prefs; --")},
        {"string with NUL", std::string("before\0after", 12)},
        {"string invalid UTF-8", std::string("\xff\xfe\x80")},
        {"string long", std::string(100000, 'x')},
        {"key with 'quotes' and \"more\"", int32_t{42}},
        {"'); DROP TABLE prefs; --", std::string("still here")},
        {"\u043a\u043b\u044e\u0447 \u9375", 1.5f},
        {std::string("key\0with NUL", 12), int32_t{12}},
        {"", std::string("the empty key")},
    };
    for (const Case& c : cases) {
        Put(this->Store(), c.key, c.value);
    }
    ASSERT_TRUE(this->Reopen());
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(std::string(c.key)));
        EXPECT_TRUE(this->Store().HasKey(c.key));
        // The default is made to differ from the stored value, so a lost value cannot pass by
        // accident: for 42 the default is -43.
        const Value result = Read(this->Store(), c.key, DefaultUnlike(c.value));
        EXPECT_TRUE(Same(result, c.value)) << "read " << Describe(result) << ", expected " << Describe(c.value);
    }
}

// The key's template argument decides which type is read and written, so the calls name no type
// themselves. Both ways of access share one set of names.
TYPED_TEST(PrefStoreBehaviourTest, TypedKeysReadAndWriteTheirOwnType) {
    constexpr PrefKey<int32_t> rang{"Rang"};
    constexpr PrefKey<float> rotSpeed{"rotSpeed"};
    constexpr PrefKey<std::string> map{"Map"};
    // The same name read as another type.
    constexpr PrefKey<float> rangAsFloat{"Rang"};

    PrefStore& store = this->Store();
    EXPECT_FALSE(store.HasKey(rang));
    // Two defaults in turn, to show that the typed read does not store the first one either.
    EXPECT_EQ(store.Get(rang, 0), 0);
    EXPECT_EQ(store.Get(rang, 1), 1);
    EXPECT_EQ(store.Get(map, "Study map"), "Study map");

    store.Set(rang, 3);
    store.Set(rotSpeed, 0.75f);
    store.Set(map, "Riverside");
    EXPECT_TRUE(store.HasKey(rang));
    EXPECT_EQ(store.Get(rang, 0), 3);
    // A value set through a typed key is an ordinary entry, found by the untyped getter under the
    // same name.
    EXPECT_EQ(store.GetInt("Rang", 0), 3);
    EXPECT_EQ(store.Get(rotSpeed, 0.5f), 0.75f);
    EXPECT_EQ(store.Get(map, "Study map"), "Riverside");
    // "Rang" holds the int 3, so reading it through the float key gives the default 0.25, not 3.0.
    EXPECT_EQ(store.Get(rangAsFloat, 0.25f), 0.25f);
}

// The typed calls reach through the concrete classes too, not only through the interface.
TEST(PrefStoreTypedKeys, WorkOnTheConcreteStores) {
    constexpr PrefKey<int32_t> level{"Level"};
    constexpr PrefKey<std::string> sound{"Sound"};
    MemoryPrefStore memory;
    // Called on the class itself because a function declared in a derived class hides the base's
    // overloads of that name, which a call through PrefStore& would not reveal.
    memory.Set(level, 2);
    memory.Set(sound, "no");
    EXPECT_TRUE(memory.HasKey(level));
    EXPECT_EQ(memory.Get(level, 0), 2);
    EXPECT_EQ(memory.Get(sound, ""), "no");

    SqliteStoreFactory factory;
    ASSERT_TRUE(factory.Open());
    // Refers to the store owned by the factory, so it is valid only until the factory opens again
    // or is destroyed.
    SqlitePrefStore& sqlite = factory.Concrete();
    EXPECT_FALSE(sqlite.HasKey(level));
    sqlite.Set(level, 1);
    EXPECT_TRUE(sqlite.HasKey(level));
    EXPECT_EQ(sqlite.Get(level, 0), 1);
}

}  // namespace
}  // namespace kite::engine
