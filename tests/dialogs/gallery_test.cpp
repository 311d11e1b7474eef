// The gallery program end to end through the script player: typing into
// its entry field, its pop-up menu, and its list box, as a person would.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Gallery, ScriptedSessionUsesEveryKindOfControl) {
    const std::string exe = std::string(VIREO_BINARY_DIR) + "/bin/gallery";
    if (!std::ifstream(exe)) GTEST_SKIP() << "gallery is not built";
    const std::string dir = ::testing::TempDir();
    const std::string script = dir + "gallery_script.txt", dump = dir + "gallery_dump.json",
                      shot = dir + "gallery_shot.png";
    std::ofstream(script) << "wait 100\n"
                             "dblclick 1 108 10 5\n"      // the entry field: select all
                             "type \"hello gallery\"\n"
                             "click 2 111 200 4\n"        // context menu over the status line
                             "key u\n"                    // Upper case
                             "click 1 109 20 20\n"        // a list item
                             "dump " << dump << "\n"
                             "shot " << shot << "\n";
    const std::string command = "VIREO_BACKEND=headless VIREO_SCRIPT='" + script + "' '" + exe + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string tree = readFile(dump);
    EXPECT_NE(tree.find("\"text\":\"HELLO GALLERY\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("\"text\":\"List item"), std::string::npos) << tree;
    EXPECT_NE(tree.find("\"class\":\"Menu\""), std::string::npos) << "the loaded menu stays until the end";
    EXPECT_TRUE(std::ifstream(shot).good());
}

}  // namespace
