// The order in which a person lists names: digits as numbers, capitals or
// not, a Latin letter with an accent beside its plain letter. Names in UTF-8.
#pragma once
#include <string>

// Below 0 when a comes first, 0 when the two are the same bytes.
int CompareNames(const std::string &a, const std::string &b);
