// Parsing of script lines: every verb, positions with and without window
// paths, and the reasons given for bad lines.
#include <gtest/gtest.h>

#include "script/script_line.h"
#include "vireo.h"

namespace vireo::detail {
namespace {

// One step object goes through all the parses, so each call must also clear what the line before
// left in it. Several checks rest on that, such as a position that is no longer given or a verb
// that returns to None.
TEST(ScriptLine, GoodLines) {
    ScriptStep s;
    std::string error;
    ASSERT_TRUE(parseScriptLine("move 10 20", &s, &error)) << error;
    EXPECT_EQ(s.verb, ScriptVerb::Move);
    EXPECT_TRUE(s.pos.path.empty());
    EXPECT_EQ(s.pos.x, 10);
    EXPECT_EQ(s.pos.y, 20);

    // A path lists window ids from the outside in, separated by slashes. The last two numbers are
    // always the position, and a "#" outside quotes starts a comment.
    ASSERT_TRUE(parseScriptLine("click 1 500/2 10 30   # the list", &s, &error)) << error;
    EXPECT_EQ(s.verb, ScriptVerb::Click);
    EXPECT_EQ(s.button, 1);
    EXPECT_EQ(s.pos.path, (std::vector<std::uint16_t>{500, 2}));
    EXPECT_EQ(s.pos.x, 10);
    EXPECT_EQ(s.pos.y, 30);

    // Coordinates may be negative, which allows points outside the window named by the path.
    ASSERT_TRUE(parseScriptLine("dblclick 2 7 -1 -2", &s, &error)) << error;
    EXPECT_EQ(s.pos.path, (std::vector<std::uint16_t>{7}));
    EXPECT_EQ(s.pos.x, -1);

    // Modifiers are taken off the end first; the three numbers left are a path and a position.
    ASSERT_TRUE(parseScriptLine("click 1 500 20 30 shift", &s, &error)) << error;
    EXPECT_EQ(s.pos.path, (std::vector<std::uint16_t>{500}));
    EXPECT_EQ(s.pos.y, 30);
    EXPECT_EQ(s.modifiers, CHAR_SHIFT);
    // Modifier names ignore case, and the position may be missing altogether. The line before had
    // one, so given must have been reset.
    ASSERT_TRUE(parseScriptLine("dblclick 1 Ctrl alt", &s, &error)) << error;
    EXPECT_FALSE(s.pos.given);
    EXPECT_EQ(s.modifiers, CHAR_CTRL | CHAR_ALT);

    ASSERT_TRUE(parseScriptLine("down 3", &s, &error)) << error;
    EXPECT_EQ(s.verb, ScriptVerb::Down);
    EXPECT_FALSE(s.pos.given);

    ASSERT_TRUE(parseScriptLine("key F10 shift", &s, &error)) << error;
    EXPECT_EQ(s.virtualKey, KEY_F10);
    EXPECT_EQ(s.modifiers, CHAR_SHIFT);

    ASSERT_TRUE(parseScriptLine("key Left alt ctrl", &s, &error)) << error;
    EXPECT_EQ(s.virtualKey, KEY_LEFT);
    EXPECT_EQ(s.modifiers, CHAR_ALT | CHAR_CTRL);

    // A single character is no named key: it goes into character, and virtualKey must fall back to
    // 0 after the Left key above.
    ASSERT_TRUE(parseScriptLine("key x", &s, &error)) << error;
    EXPECT_EQ(s.virtualKey, 0);
    EXPECT_EQ(s.character, 'x');


    // Inside quotes a "#" is plain text and a backslash keeps the quote from ending it.
    ASSERT_TRUE(parseScriptLine(R"(type "Hello \"you\" # not a comment")", &s, &error)) << error;
    EXPECT_EQ(s.text, "Hello \"you\" # not a comment");

    // The word "to" separates the two positions, each with its own path; the second goes into a
    // field of its own.
    ASSERT_TRUE(parseScriptLine("drag 2 500/1 5 5 to 500/1 5 60", &s, &error)) << error;
    EXPECT_EQ(s.verb, ScriptVerb::Drag);
    EXPECT_EQ(s.to.y, 60);

    ASSERT_TRUE(parseScriptLine("wait 250", &s, &error)) << error;
    EXPECT_EQ(s.number, 250);
    // wheel shares the number field with wait but accepts a negative value, which wait refuses.
    ASSERT_TRUE(parseScriptLine("wheel -3", &s, &error)) << error;
    EXPECT_EQ(s.number, -3);
    // File names need no quotes and land in the same field as typed text.
    ASSERT_TRUE(parseScriptLine("dump out/tree.json", &s, &error)) << error;
    EXPECT_EQ(s.text, "out/tree.json");
    ASSERT_TRUE(parseScriptLine("shot a.png", &s, &error)) << error;
    EXPECT_EQ(s.verb, ScriptVerb::Shot);
    EXPECT_FALSE(s.withPointer);
    ASSERT_TRUE(parseScriptLine("shot a.png pointer", &s, &error)) << error;
    EXPECT_EQ(s.text, "a.png");
    EXPECT_TRUE(s.withPointer);
    ASSERT_TRUE(parseScriptLine("close", &s, &error)) << error;
    // The whole word decides, so this must not be read as "close" with something behind it.
    ASSERT_TRUE(parseScriptLine("closedisplay", &s, &error)) << error;
    EXPECT_EQ(s.verb, ScriptVerb::CloseDisplay);
    ASSERT_TRUE(parseScriptLine("repaint", &s, &error)) << error;
    EXPECT_EQ(s.verb, ScriptVerb::Repaint);
    ASSERT_TRUE(parseScriptLine("resizedisplay 640 480", &s, &error)) << error;
    EXPECT_EQ(s.verb, ScriptVerb::ResizeDisplay);
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);

    // Lines without a step succeed, so a script may contain them freely. The object still holds
    // ResizeDisplay at this point, so None proves that the verb is written for them too.
    for (const char* blank : {"", "   ", "# comment", "\t# indented comment"}) {
        ASSERT_TRUE(parseScriptLine(blank, &s, &error)) << blank;
        EXPECT_EQ(s.verb, ScriptVerb::None) << blank;
    }
}

TEST(ScriptLine, BadLinesSayWhy) {
    // Some reasons follow from how words are grouped. In "click 1 10 20 super" the last word is no
    // modifier, so 10 is read as the path and "super" as y, hence bad coordinates. "down" takes no
    // modifiers, so "shift" ends the same way. 70000 exceeds the 65535 that a 16-bit window id can
    // hold, and 63 is one below the smallest display size.
    struct Case {
        const char* line;
        const char* reason;  // part of the error text
    } cases[] = {
        {"jump 1 2", "unknown step 'jump'"},
        {"move 10", "a position is X Y or PATH X Y"},
        {"move 1 2 3 4", "a position is X Y or PATH X Y"},
        {"move ten 20", "bad coordinates"},
        {"move 5/ 1 2", "bad window path"},
        {"move 5//2 1 2", "bad window path"},
        {"move 70000 1 2", "bad window id"},
        {"move 1 99999", "bad coordinates"},
        {"click 4 1 2", "bad button '4'"},
        {"click", "click needs a button"},
        {"click 1 10 20 super", "bad coordinates"},
        {"down 1 10 20 shift", "bad coordinates"},
        {"key", "key needs a key name"},
        {"key F13", "unknown key 'F13'"},
        {"key Left super", "unknown modifier 'super'"},
        {"type hello", "type needs one quoted text"},
        {"type \"open", "unterminated quoted text"},
        {"wait -5", "wait needs milliseconds"},
        {"wait soon", "wait needs milliseconds"},
        {"dump", "dump needs one file name"},
        {"shot", "shot needs one file name"},
        {"shot a.png cursor", "optionally the word pointer"},
        {"shot a.png \"pointer\"", "optionally the word pointer"},
        {"shot a.png pointer pointer", "optionally the word pointer"},
        {"drag 1 1 2 3 4", "drag is: drag B POS to POS"},
        {"close now", "close takes nothing"},
        {"repaint all", "repaint takes nothing"},
        {"closedisplay 1", "closedisplay takes nothing"},
        {"resizedisplay 640", "resizedisplay needs a width and a height"},
        {"resizedisplay 63 480", "64 to 8192 each"},
        {"resizedisplay 640 9000", "64 to 8192 each"},
        {"resizedisplay wide 480", "resizedisplay needs a width and a height"},
    };
    for (const Case& c : cases) {
        // A new step and error text for each line, so a message left from the previous case cannot
        // satisfy the check.
        ScriptStep s;
        std::string error;
        EXPECT_FALSE(parseScriptLine(c.line, &s, &error)) << c.line;
        // Looks for a part of the message only, so the text around the reason may change without
        // breaking the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

}  // namespace
}  // namespace vireo::detail
