// The layout file of a program under the user's configuration folder.
#include "layout_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Longer than any layout of a list: such a file is not one of ours.
constexpr long kMostBytes = 64 * 1024;

// The text is built at once from the code handed in, so callers pass a saved errno wherever
// another library call has run in between.
std::string describe(int error) { return std::strerror(error); }

}  // namespace

std::string layoutFilePath(const char* program) {
    std::string base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative folder would depend on where the program was started.
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        // Without an absolute home folder the answer is an empty string, so no path ever depends
        // on the working directory.
        if (!home || home[0] != '/') return {};
        base = std::string(home) + "/.config";
    }
    return base + "/vireo/" + program + ".layout";
}

LayoutRead readLayoutFile(const std::string& path, std::string* text, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT) return LayoutRead::Missing;
        *error = describe(errno);
        return LayoutRead::Unreadable;
    }
    // The text is cleared only once the file is open: after Missing or a failed open the caller's
    // string is as it was.
    text->clear();
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text->append(chunk, n);
        // The limit is tested after each chunk, so at most 65,536 + 4,096 bytes are held however
        // long the file is. A text of exactly 65,536 bytes still passes.
        if (static_cast<long>(text->size()) > kMostBytes) break;
    }
    bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may set errno itself.
    int readError = errno;
    std::fclose(file);
    if (failed) {
        *error = describe(readError);
        return LayoutRead::Unreadable;
    }
    if (static_cast<long>(text->size()) > kMostBytes) {
        *error = "longer than any layout";
        return LayoutRead::Unreadable;
    }
    // Takes off one line end, the one writeLayoutFile adds, so a written text comes back
    // unchanged.
    if (!text->empty() && text->back() == '\n') text->pop_back();
    return LayoutRead::Read;
}

bool writeLayoutFile(const std::string& path, const std::string& text, std::string* error) {
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
    // A folder that already exists is no error here; the code is set only when the folder cannot
    // be made.
    if (made) {
        *error = made.message();
        return false;
    }
    // The temporary file lies in the same folder as the target, so the rename stays within one
    // file system and swaps the file in one step.
    std::string temporary = path + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        *error = describe(errno);
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fputc('\n', file) != EOF;
    int writeError = errno;
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here first. An
    // earlier write error keeps its own code.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    // The rename is tried only after a complete write, so a failed one never touches the old file.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // If written still holds here, it was the rename that failed. Its errno is taken before
        // remove can change it.
        if (written) writeError = errno;
        std::remove(temporary.c_str());
        *error = describe(writeError);
        return false;
    }
    return true;
}
