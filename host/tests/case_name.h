// Names a table's case after its text, as gtest wants a name: letters and digits as they are,
// every other character an underscore.
#pragma once

#include <cctype>
#include <string>

namespace host::testing {

template <typename Char> std::string caseName(const Char* text)
{
    std::string name;
    for (const Char* c = text; *c; ++c) {
        const bool ascii = static_cast<unsigned>(*c) < 0x80;
        name += ascii && std::isalnum(static_cast<unsigned char>(*c)) ? static_cast<char>(*c) : '_';
    }
    return name.empty() ? std::string("Empty") : name;
}

} // namespace host::testing
