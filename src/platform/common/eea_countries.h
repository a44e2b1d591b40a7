// The European Economic Area by country, and the country of a system locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/consent_dialogs.h"

namespace kite::platform {

// The two-letter country codes of the EEA: the European Union's members, Iceland, Liechtenstein and Norway.
bool IsEeaCountry(std::string_view countryCode);

// The code in upper case when the text is exactly two ASCII letters; nullopt otherwise.
std::optional<std::string> CountryCode(std::string_view text);

// The territory of a locale name such as "de_DE.UTF-8", "fr_FR@euro" or "pt-BR"; nullopt for "C", "POSIX" and any
// name without a two-letter territory.
std::optional<std::string> CountryOfLocale(std::string_view locale);

// In or out of the EEA by country; undetermined without one.
engine::EeaRegion RegionOfCountry(const std::optional<std::string>& countryCode);

}  // namespace kite::platform
