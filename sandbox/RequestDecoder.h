#pragma once

#include "sandbox/DecodedRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

class ProtocolKeys;

// The server side of the request protocol, written on its own: opens the envelope, checks the
// signature, the key order, the percent-encoding, the head pair and the common fields.
// Pure functions: nothing here touches the network or any shared state.
namespace RequestDecoder {

// The fields a request may carry (a form's, an upload's parts, a signed query's) unless told
// otherwise.
constexpr size_t defaultFieldLimit = 1000;

// The number of fields of an application/x-www-form-urlencoded body, told from its separators
// before any is decoded.
size_t formFieldCount(std::string_view body);
// Decodes an application/x-www-form-urlencoded body; nothing when it is malformed.
std::optional<FieldList> parseFormBody(std::string_view body);
// The same from a body it takes over: the longest value is decoded where it lies and keeps the
// body's memory.
std::optional<FieldList> takeFormBody(std::string body);

// Checks and decodes a request from its form fields ("data" and "aeskey_token") and the query
// of its URL (the head pair, or "" when the URL had none). A form without "aeskey_token" (the
// statistics reports) carries "head pair//encrypted text" in "data" and is opened with one of
// `knownSessionKeys`. A signed query of more than `fieldLimit` fields is refused before any is kept.
DecodeResult decode(FieldList form, std::string_view urlQuery, const ProtocolKeys& keys,
    const std::vector<std::string>& knownSessionKeys = {}, size_t fieldLimit = defaultFieldLimit);

// The same from a raw form body, refused past `fieldLimit` fields: the entry point of the
// parser's fuzz target.
DecodeResult decodeFormBody(std::string_view body, std::string_view urlQuery, const ProtocolKeys& keys,
    const std::vector<std::string>& knownSessionKeys = {}, size_t fieldLimit = defaultFieldLimit);

// Ascending order of keys: character codes, except that runs of digits compare by value.
bool numericAwareLess(std::string_view a, std::string_view b);
// The pair that the client copies into the URL query, computed from an encoded query.
std::string headPairOf(std::string_view query);
// Strict standard Base64 (RFC 4648, padded, no line breaks); nothing when malformed.
std::optional<std::string> base64Decode(std::string_view text);

}

}
