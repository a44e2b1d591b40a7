/*
 * Holds one uniquely named folder for the life of the object: the constructor creates it with
 * mkdtemp, and the destructor gives the owner full permissions back before removing the tree.
 */
#include "hardening/common/temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "base/assert.h"

namespace kite::hardening {

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / std::string(prefix)).string() + "-XXXXXX";
    // Replaces the six X's in place, so it needs the string's own writable buffer; the prefix
    // "kite" could give kite-a1B2c3.
    const char* made = mkdtemp(pattern.data());
    KITE_ASSERT(made != nullptr);
    path_ = made != nullptr ? std::filesystem::path(made) : std::filesystem::path();
}

TempFolder::~TempFolder() {
    // Empty when no folder was made.
    if (path_.empty()) {
        return;
    }
    std::error_code error;
    // A test may have taken the owner's write permission away; it comes back so that everything can go.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(path_, error);
}

}  // namespace kite::hardening
