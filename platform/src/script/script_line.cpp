// Parsing of script lines (see script_line.h).
#include "script/script_line.h"

#include <cctype>
#include <charconv>
#include <map>

#include "vireo.h"

namespace vireo::detail {
namespace {

// Splits a line into words; a double-quoted word keeps its blanks (with \"
// and \\ escapes). Stops at a "#" outside quotes.
bool tokenize(std::string_view line, std::vector<std::string>* words, std::vector<bool>* quoted,
              std::string* error) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The cast matters: isspace is undefined for the negative values a plain char can have
        // with bytes above 127.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // An escaped character is taken as it stands, save n and t, so \" does not end the
                // word. A backslash that is the line's last character falls through to the plain
                // case, and the word then counts as unterminated.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    word += (e == 'n') ? '\n' : (e == 't') ? '\t' : e;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                *error = "unterminated quoted text";
                return false;
            }
            // Pushed even when empty, so "" counts as an argument. Both lists grow together:
            // quoted[i] belongs to words[i], which lets parseScriptLine tell "shift" in quotes
            // from the bare modifier.
            words->push_back(word);
            quoted->push_back(true);
            continue;
        }
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#') word += line[i++];
        words->push_back(word);
        quoted->push_back(false);
    }
    return true;
}

// Succeeds when the whole word is one decimal number that fits 64 bits: "12a" fails because the
// parse stops before the end, and too many digits fail through ec. Callers check their own ranges
// afterwards.
bool toInt(const std::string& word, std::int64_t* value) {
    if (word.empty()) return false;
    const char* first = word.data();
    // from_chars accepts a minus sign but no plus, so the plus is stepped over here.
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, word.data() + word.size(), *value);
    return ec == std::errc() && end == word.data() + word.size();
}

// Checks the shape alone: digits joined by single slashes, as "500/12" but not "/500" or "5//1".
// readPos checks the size of each id.
bool isPath(const std::string& word) {
    if (word.empty() || word.front() == '/' || word.back() == '/') return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '/') return false;
    return word.find("//") == std::string::npos;
}

// Reads a position from words[at...]: "X Y" or "PATH X Y" (a path may be a
// single id), taking `count` words (2 or 3).
bool readPos(const std::vector<std::string>& words, std::size_t at, std::size_t count, ScriptPos* pos,
             std::string* error) {
    // Callers pass the number of words left for the position, so this test also keeps the reads of
    // words[at] to words[at + 2] inside the list.
    if (count != 2 && count != 3) {
        *error = "a position is X Y or PATH X Y";
        return false;
    }
    if (count == 3) {
        const std::string& path = words[at];
        if (!isPath(path)) {
            *error = "bad window path '" + path + "'";
            return false;
        }
        // For "500/12" the first round finds the slash at 3 and stores 500, then start becomes 4;
        // the second finds no slash, stores 12 and ends the loop.
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t slash = path.find('/', start);
            std::string id = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            std::int64_t value = 0;
            if (!toInt(id, &value) || value < 0 || value > 0xFFFF) {
                *error = "bad window id '" + id + "'";
                return false;
            }
            pos->path.push_back(static_cast<std::uint16_t>(value));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // Steps past the path, so that X and Y are at words[at] and words[at + 1] in both forms.
        ++at;
    }
    std::int64_t x = 0, y = 0;
    if (!toInt(words[at], &x) || !toInt(words[at + 1], &y) || x < -32768 || x > 32767 || y < -32768 || y > 32767) {
        *error = "bad coordinates '" + words[at] + " " + words[at + 1] + "'";
        return false;
    }
    // Set once everything has been checked; play() reads it to choose between this position and
    // the pointer's current place.
    pos->given = true;
    pos->x = static_cast<std::int32_t>(x);
    pos->y = static_cast<std::int32_t>(y);
    return true;
}

bool readButton(const std::string& word, int* button, std::string* error) {
    std::int64_t b = 0;
    if (!toInt(word, &b) || b < 1 || b > 3) {
        *error = "bad button '" + word + "' (1, 2 or 3)";
        return false;
    }
    *button = static_cast<int>(b);
    return true;
}

// CHAR_CTRL, CHAR_ALT or CHAR_SHIFT for "ctrl", "alt" or "shift" in any
// case; 0 for any other word.
std::uint16_t modifierBit(const std::string& word) {
    std::string m;
    for (char c : word) m += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (m == "ctrl") return CHAR_CTRL;
    if (m == "alt") return CHAR_ALT;
    if (m == "shift") return CHAR_SHIFT;
    return 0;
}

// Fills either character or virtualKey and leaves the other 0, which is how play() tells a typed
// character from a named key. Named keys match in any case, a single character keeps its own.
bool readKey(const std::vector<std::string>& words, ScriptStep* step, std::string* error) {
    static const std::map<std::string, int> names = {
        {"left", KEY_LEFT},     {"right", KEY_RIGHT},   {"up", KEY_UP},           {"down", KEY_DOWN},
        {"home", KEY_HOME},     {"end", KEY_END},       {"pageup", KEY_PAGEUP},   {"pagedown", KEY_PAGEDOWN},
        {"enter", KEY_ENTER},   {"esc", KEY_ESC},       {"tab", KEY_TAB},         {"space", KEY_SPACE},
        {"backspace", KEY_BACKSPACE}, {"delete", KEY_DELETE}, {"insert", KEY_INSERT}, {"menu", KEY_MENU},
    };
    if (words.size() < 2) {
        *error = "key needs a key name";
        return false;
    }
    const std::string& name = words[1];
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Tested before the names, so "f" alone is a character and not the start of a function key.
    // The size counts bytes, so a character of several bytes is not taken here.
    if (name.size() == 1) {
        step->character = name[0];
    } else if (auto it = names.find(lower); it != names.end()) {
        step->virtualKey = it->second;
    } else if (lower.size() >= 2 && lower[0] == 'f') {
        // "F10" gives n = 10 and KEY_F1 + 9, which relies on the function key codes following one
        // another. A word such as "foo" fails in toInt.
        std::int64_t n = 0;
        if (!toInt(lower.substr(1), &n) || n < 1 || n > 12) {
            *error = "unknown key '" + name + "'";
            return false;
        }
        step->virtualKey = KEY_F1 + static_cast<int>(n) - 1;
    } else {
        *error = "unknown key '" + name + "'";
        return false;
    }
    for (std::size_t i = 2; i < words.size(); ++i) {
        std::uint16_t bit = modifierBit(words[i]);
        if (!bit) {
            *error = "unknown modifier '" + words[i] + "' (ctrl, alt, shift)";
            return false;
        }
        step->modifiers |= bit;
    }
    return true;
}

}  // namespace

// Starts from a fresh step, so nothing carries over from an earlier line. After a failure the step
// may be partly filled and just the error counts. Verbs are matched in lower case as written.
bool parseScriptLine(std::string_view line, ScriptStep* step, std::string* error) {
    *step = ScriptStep{};
    std::vector<std::string> words;
    std::vector<bool> quoted;
    if (!tokenize(line, &words, &quoted, error)) return false;
    // A blank or comment line is no error: the verb stays None and the player skips it.
    if (words.empty()) return true;
    const std::string& verb = words[0];
    const std::size_t args = words.size() - 1;

    if (verb == "move") {
        step->verb = ScriptVerb::Move;
        return readPos(words, 1, args, &step->pos, error);
    }
    static const std::map<std::string, ScriptVerb> buttonVerbs = {
        {"down", ScriptVerb::Down}, {"up", ScriptVerb::Up}, {"click", ScriptVerb::Click},
        {"dblclick", ScriptVerb::DblClick}};
    if (auto it = buttonVerbs.find(verb); it != buttonVerbs.end()) {
        step->verb = it->second;
        if (args < 1) {
            *error = verb + " needs a button";
            return false;
        }
        if (!readButton(words[1], &step->button, error)) return false;
        // A click may end in the modifiers held around it: "click 1 500 20 30 shift".
        std::size_t end = words.size();
        // Modifiers are taken off the end, never reaching the button at words[1]. In "click 1 500
        // 20 30 shift" end goes from 6 to 5, leaving three words, a path with X and Y. A quoted
        // word stops the walk.
        if (step->verb == ScriptVerb::Click || step->verb == ScriptVerb::DblClick) {
            while (end > 2 && !quoted[end - 1] && modifierBit(words[end - 1])) step->modifiers |= modifierBit(words[--end]);
        }
        // With nothing after the button, pos.given stays false, and the step is played where the
        // pointer is.
        return end == 2 || readPos(words, 2, end - 2, &step->pos, error);
    }
    if (verb == "drag") {
        step->verb = ScriptVerb::Drag;
        // 0 can stand for "not found" because the search starts at 2. For "drag 1 10 20 to 30 40"
        // it becomes 4, which leaves 4 - 2 = 2 words for the start and 7 - 4 - 1 = 2 for the end.
        std::size_t to = 0;
        for (std::size_t i = 2; i < words.size(); ++i)
            if (words[i] == "to") to = i;
        if (args < 1 || to == 0) {
            *error = "drag is: drag B POS to POS";
            return false;
        }
        // Evaluation stops at the first part that fails, so error holds the reason for that part.
        return readButton(words[1], &step->button, error) && readPos(words, 2, to - 2, &step->pos, error) &&
               readPos(words, to + 1, words.size() - to - 1, &step->to, error);
    }
    if (verb == "key") {
        step->verb = ScriptVerb::Key;
        return readKey(words, step, error);
    }
    if (verb == "type") {
        step->verb = ScriptVerb::Type;
        // The quotes are required even for a single word, and type "" is accepted as an empty
        // text.
        if (args != 1 || !quoted[1]) {
            *error = "type needs one quoted text: type \"text\"";
            return false;
        }
        step->text = words[1];
        return true;
    }
    if (verb == "wait" || verb == "wheel") {
        step->verb = verb == "wait" ? ScriptVerb::Wait : ScriptVerb::Wheel;
        // The count is tested first, since words[1] exists just when there is an argument. The
        // range is tested last, on the number toInt has stored.
        if (args != 1 || !toInt(words[1], &step->number) ||
            (verb == "wait" ? (step->number < 0 || step->number > 3600000)
                            : (step->number < -1000 || step->number > 1000))) {
            *error = verb == "wait" ? "wait needs milliseconds (0 to 3600000)" : "wheel needs notches (-1000 to 1000)";
            return false;
        }
        return true;
    }
    if (verb == "resizedisplay") {
        step->verb = ScriptVerb::ResizeDisplay;
        std::int64_t w = 0, h = 0;
        if (args != 2 || !toInt(words[1], &w) || !toInt(words[2], &h) || w < 64 || w > 8192 || h < 64 ||
            h > 8192) {
            *error = "resizedisplay needs a width and a height (64 to 8192 each)";
            return false;
        }
        step->width = static_cast<std::int32_t>(w);
        step->height = static_cast<std::int32_t>(h);
        return true;
    }
    if (verb == "dump" || verb == "texts") {
        step->verb = verb == "dump" ? ScriptVerb::Dump : ScriptVerb::Texts;
        // A name with blanks or "#" has to be quoted to arrive as one word; an empty quoted name
        // is refused.
        if (args != 1 || words[1].empty()) {
            *error = verb + " needs one file name";
            return false;
        }
        step->text = words[1];
        return true;
    }
    if (verb == "shot") {
        step->verb = ScriptVerb::Shot;
        // The word pointer must be bare; in quotes it is refused, not taken as a second name.
        if (args < 1 || args > 2 || words[1].empty() || (args == 2 && (words[2] != "pointer" || quoted[2]))) {
            *error = "shot needs one file name, then optionally the word pointer";
            return false;
        }
        step->text = words[1];
        step->withPointer = args == 2;
        return true;
    }
    static const std::map<std::string, ScriptVerb> bareVerbs = {
        {"close", ScriptVerb::Close}, {"closedisplay", ScriptVerb::CloseDisplay}, {"repaint", ScriptVerb::Repaint}};
    if (auto it = bareVerbs.find(verb); it != bareVerbs.end()) {
        step->verb = it->second;
        if (args != 0) {
            *error = verb + " takes nothing";
            return false;
        }
        return true;
    }
    *error = "unknown step '" + verb + "'";
    return false;
}

}  // namespace vireo::detail
