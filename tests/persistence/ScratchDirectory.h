// A directory of its own for each test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace pokorina::testing {

// Owns one directory on disk through path_, which the constructor sets and the other members read.
// WriteFile puts bytes below it and Contents reads the tree back as a map from relative name to
// text, so a test can compare everything on disk with a single equality check. Copying is disabled
// because two owners would both delete the same tree.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "coinfile.XXXXXX").string();
        // mkdtemp writes the generated name over the X's in place, so the pattern must be a
        // writable string and path_ can be taken from it only after the call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a scratch directory";
        }
        path_ = pattern;
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory() {
        std::error_code ignored;
        // A test may have taken away the directory's write permission, and then its entries could
        // not be deleted. Errors go into a variable because a destructor must not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // create or overwrite a file below the directory with exactly these bytes
    std::filesystem::path WriteFile(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / name;
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // every entry below the directory: a file's bytes, or "<directory>" / "<other>"
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
            const std::string name = entry.path().lexically_relative(path_).string();
            // Links are tested first because is_regular_file and is_directory follow them: a link
            // to a file would otherwise be listed with its target's bytes.
            if (entry.is_symlink()) {
                contents[name] = "<link to " + std::filesystem::read_symlink(entry).string() + ">";
            } else if (entry.is_regular_file()) {
                contents[name] = ReadBytes(entry.path());
            } else {
                contents[name] = entry.is_directory() ? "<directory>" : "<other>";
            }
        }
        return contents;
    }

    // A file that cannot be opened gives an empty string, just as an empty file does.
    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path path_;
};

} // namespace pokorina::testing
