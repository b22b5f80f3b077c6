// The order in which a person lists names: digits as numbers, capitals or
// not, a Latin letter with an accent beside its plain letter. Names in UTF-8.
#pragma once
#include <string>

// The UTF-8 character at at (moving at past it) as a code point; a byte that
// starts no valid sequence stands for itself.
unsigned NextCharacter(const std::string &s, size_t &at);

// Below 0 when a comes first, 0 when the two are the same bytes.
int CompareNames(const std::string &a, const std::string &b);

// The name's characters (UTF-8; a byte that starts no character stands for
// itself) with each small letter of the Latin, Greek and Cyrillic alphabets as
// its capital, so that two names that a file system takes for one, capitals
// or not, give the same key.
std::u32string CaseKey(const std::string &name);
