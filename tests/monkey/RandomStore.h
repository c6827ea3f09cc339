#pragma once

#include <QString>

#include <random>

// Texts a person might type, pasted text among them: accents, other scripts, right-to-left
// text, emoji (some made of several characters), combining marks, tabs and line breaks.
QString randomText(std::mt19937& random);

// Fills the store with a random number of entries (none at times) of random texts, some of
// them long enough to scroll, some with images, each created at another time so no two are
// equal. Returns a line for the log.
QString fillStoreRandomly(std::mt19937& random);
