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

// Runs gallery headless with the script lines, then a dump; answers the dump.
std::string runGallery(const std::string& name, const std::string& lines) {
    const std::string exe = std::string(VIREO_BINARY_DIR) + "/bin/gallery";
    const std::string dir = ::testing::TempDir();
    const std::string script = dir + "gallery_" + name + ".txt", dump = dir + "gallery_" + name + ".json";
    std::ofstream(script) << lines << "dump " << dump << "\n";
    const std::string command = "VIREO_BACKEND=headless VIREO_SCRIPT='" + script + "' '" + exe + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
    return readFile(dump);
}

// The part of a dump that describes the window with `id` (up to its children).
std::string windowInDump(const std::string& dump, int id) {
    const std::size_t at = dump.find("\"id\":" + std::to_string(id) + ",");
    if (at == std::string::npos) return "";
    return dump.substr(at, dump.find("\"class\"", at) - at);
}

struct MenuCase {
    const char* name;
    const char* open;     // script lines that open the pop-up menu
    const char* choose;   // the key that chooses an item
    const char* entry;    // the entry field afterwards
    const char* status;   // the status line afterwards
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class GalleryMenu : public ::testing::TestWithParam<MenuCase> {};

// The pop-up menu opens from the mouse anywhere over the dialog, its list
// box and its entry field included, and from the keyboard wherever the
// focus is; every item has a mnemonic of its own.
TEST_P(GalleryMenu, OpensEverywhereAndChoosesByMnemonic) {
    const MenuCase& c = GetParam();
    if (!std::ifstream(std::string(VIREO_BINARY_DIR) + "/bin/gallery")) GTEST_SKIP() << "gallery is not built";
    const std::string dump = runGallery(c.name, std::string(c.open) + "key " + c.choose + "\n");
    EXPECT_NE(windowInDump(dump, 108).find(std::string("\"text\":\"") + c.entry + "\""), std::string::npos)
        << windowInDump(dump, 108);
    EXPECT_NE(windowInDump(dump, 111).find(std::string("\"text\":\"") + c.status + "\""), std::string::npos)
        << windowInDump(dump, 111);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GalleryMenu,
    ::testing::Values(
        MenuCase{"Button2OverTheListBox", "click 2 109 20 20\n", "u", "EDIT ME", "Upper case chosen."},
        MenuCase{"Button2OverTheEntryField", "click 2 108 10 5\n", "u", "EDIT ME", "Upper case chosen."},
        MenuCase{"ShiftF10InTheEntryField", "click 1 108 10 5\nkey F10 shift\n", "l", "edit me",
                 "Lower case chosen."},
        MenuCase{"MenuKeyInTheListBox", "click 1 109 20 20\nkey Menu\n", "e", "", "Entry field cleared."},
        MenuCase{"ShiftF10InTheListBox", "click 1 109 20 20\nkey F10 shift\n", "l", "edit me",
                 "Lower case chosen."}),
    [](const auto& param) { return std::string(param.param.name); });

// Keys that must keep or move the focus: Left and Right stay in the list
// box, which has no horizontal scroll bar; the label's mnemonic (Alt+E for
// "~Entry field:") takes the focus to the field after the label.
TEST(Gallery, ArrowsStayInTheListAndTheLabelLeadsToItsField) {
    if (!std::ifstream(std::string(VIREO_BINARY_DIR) + "/bin/gallery")) GTEST_SKIP() << "gallery is not built";
    const std::string arrows = runGallery("arrows", "click 1 109 20 20\nkey Right\nkey Left\nkey Right\n");
    EXPECT_NE(windowInDump(arrows, 109).find("\"focus\":true"), std::string::npos) << windowInDump(arrows, 109);
    const std::string label = runGallery("label", "click 1 109 20 20\nkey e alt\ntype \"!\"\n");
    EXPECT_NE(windowInDump(label, 108).find("\"focus\":true"), std::string::npos) << windowInDump(label, 108);
    // The field took the focus with its text selected: the typing replaced it.
    EXPECT_NE(windowInDump(label, 108).find("\"text\":\"!\""), std::string::npos) << windowInDump(label, 108);
}

}  // namespace
