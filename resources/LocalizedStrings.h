#pragma once

#include <span>

// Keys of the default table that no resource shows itself: controllers look them up by key.
std::span<const char* const> localizedStringKeys();
