#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A mutable array of texts shared by reference: a screen that keeps a table sees every
// later change of its contents. A null TextArrayRef is an array that was never made.
using TextArray = std::vector<std::string>;
using TextArrayRef = std::shared_ptr<TextArray>;

inline TextArrayRef makeTextArray(std::span<const char* const> texts)
{
    return std::make_shared<TextArray>(texts.begin(), texts.end());
}

// Entry `index` of a table; "" past its end or for a table never made.
inline std::string textAt(const TextArrayRef& table, std::size_t index)
{
    return table && index < table->size() ? (*table)[index] : std::string();
}
