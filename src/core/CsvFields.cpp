/*
 * Makes fields for comma-separated files, quoted either always or only where a reader needs it.
 */
#include "core/CsvFields.h"

std::string CsvQuoted(const std::string& Value)
{
    std::string out;
    out.reserve(Value.size() + 2);
    out += '"';
    for (const char ch : Value) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

std::string CsvField(const std::string& Value)
{
    // Compared as unsigned char, the bytes of non-ASCII letters are not taken for blanks.
    const bool leadingBlank = !Value.empty() && static_cast<unsigned char>(Value.front()) <= ' ';
    if (leadingBlank || Value.find_first_of(",\"\r\n") != std::string::npos)
        return CsvQuoted(Value);
    return Value;
}
