// The frame a game in memory shows, written as a picture the end-to-end tests compare with
// what a window or a web page shows.
#pragma once

#include "shell/GameForm.h"

#include <string>

namespace pokorina {

// A game played in memory for its pictures: a memory display, no sound, no history, seeded
// with the decimal seed and reading the given coin file.
FormOptions InMemoryGame(const char* seed, const char* coinFile);

// Writes the back surface as the screen shows it (converted to the window's 32-bit pixels) to
// path as a binary PPM; returns whether the whole picture was written.
bool WriteShownFrame(TForm1& form, const std::string& path);

} // namespace pokorina
