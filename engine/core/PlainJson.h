// A quick reader for the JSON the content build writes: plain ASCII, no
// \u escapes, no member named twice. Every scene load parses a few hundred
// kilobytes of it, and nlohmann's own parser reads a character at a time; this
// one reads the same documents several times faster into the same values.
#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Parses `text` into `out` when it is such a document: the value nlohmann's
/// parser would make of it, with every number of the same kind (unsigned,
/// integer or float) and value. Returns false for anything else (not JSON, a
/// byte beyond ASCII or a \u escape in a string, a member named twice, a
/// number beyond a double), leaving `out` unspecified: the full parser then
/// reads the text, or refuses it with its own message.
bool parsePlainJson(std::string_view text, nlohmann::json& out);

}  // namespace engine
