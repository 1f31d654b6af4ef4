// The signals that ask the game to end: SIGHUP (its terminal closed, the session ended),
// SIGTERM, SIGINT, SIGQUIT and SIGPIPE (a standard stream whose reader went away). Once
// installed, each only marks that the game should end; the message loop sees the mark between
// events and ends the game as the close box does, so the coins are saved.
#pragma once

namespace pokorina::QuitSignals {

// Catch the five signals from now on, for the rest of the run (a second signal while the game
// ends changes nothing); a signal the game was started with ignored stays ignored. Call
// before any thread starts, so that none keeps the default action.
void Install();

// the signal that asked the game to end, 0 while none has
int Received();

// forget a signal already acted on (a loop that runs again, tests)
void Forget();

} // namespace pokorina::QuitSignals
