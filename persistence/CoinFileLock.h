// A run's claim on its coin file, so that a second game started on the same Coin.dat ends
// instead of overwriting the credit of the first when it closes last. Each save replaces the
// file by another, which cannot carry a lock; the claim is therefore an advisory lock (flock)
// on the folder that holds the file, held for the whole run.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace pokorina {

// Another run holds the coin file. what() is the game's message for the error box; Detail()
// says the same in English for standard error.
class CoinFileTaken : public std::runtime_error {
  public:
    CoinFileTaken();
    const std::string& Detail() const { return detail_; }

  private:
    std::string detail_;
};

class CoinFileLock {
  public:
    // Claims the folder of the file that coinFile names (its symbolic links followed) for this
    // process at once, never waiting. Throws CoinFileTaken while another claim holds it. A
    // folder that cannot be opened to lock it is not claimed, and the game plays as it would
    // without the claim.
    explicit CoinFileLock(const std::filesystem::path& coinFile);
    // releases the claim
    ~CoinFileLock();
    CoinFileLock(const CoinFileLock&) = delete;
    CoinFileLock& operator=(const CoinFileLock&) = delete;

  private:
    int descriptor_ = -1;
};

} // namespace pokorina
