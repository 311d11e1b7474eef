// The web page's mirror of the accessibility tree, built headless: a
// 32,000-row multi-column control sends only its rows on the screen, with
// the counts a screen reader needs for the rest; a scroll sends what came
// into view and drops what left; nothing changed sends nothing; the focus
// and the announcements go along. bookcase's 32,000 books, with a column
// hidden, one moved and the rows sorted, send the same few rows, the
// headers shown and the sort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <tabula.h>

#include "backend/web_access.h"
#include "bookcase.h"
#include "vireo_automation.h"

namespace vireo::detail::web {
namespace {

// Far more rows than the window can show, so an update that walked the whole list would stand out
// at once in the row counts and in the 64 KiB limits below.
constexpr int kRows = 32000;

// Counts occurrences that do not overlap: each search starts right after the last hit. `part` must
// not be empty, since its length is what moves the search on.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Builds a three-column control with kRows rows in a headless display and notes how many rows it
// shows. The tests compare the mirror's text with that count rather than with a fixed number, so
// they hold for whatever row height the control uses.
class MirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        automation::useHeadless(1024, 768);
        app = initialize(0);
        registerClass(app, "MirrorOwner", defaultWindowProc, 0, 8);
        owner = createWindow(WINDOW_DESKTOP, "MirrorOwner", "Books", STYLE_VISIBLE, 0, 0, 1010, 740, WINDOW_NULL,
                             WINDOW_TOP, 1, nullptr, nullptr);
        TabulaInfo info;
        // Zeroed first, so the fields not named below are zero and not leftovers of the stack.
        std::memset(&info, 0, sizeof info);
        info.size = TABULAINFO_SIZE;
        info.titles = "Title!Authors!Publisher";
        info.columnCount = 3;
        info.delimiter = '!';
        control = TabulaCreateWindow(owner, owner, STYLE_VISIBLE | STYLE_TABSTOP, 5, 5, 1000, 700, WINDOW_TOP, 500,
                                     &info);
        ASSERT_TRUE(control);
        // The '!' in each row is the delimiter set above: row 7 becomes the cells "Title 7",
        // "Author 7" and "Publisher". The number in the title lets a test tell which rows were
        // sent.
        for (int i = 0; i < kRows; ++i) {
            const std::string row = "Title " + std::to_string(i) + "!Author " + std::to_string(i) + "!Publisher";
            sendMessage(control, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr(row.c_str()));
        }
        // Pending work is run to its end before the shown count is read, since the tests rely on
        // that count as settled.
        automation::processUntilIdle();
        AccessNode n;
        queryAccessNode(control, ACCESS_SELF, ACCESS_SELF, &n);
        shown = n.shownCount;
        // Ids of rows and cells extend this one: id + ".3" is row 3 and id + ".3.0" its first
        // cell, both counted from 0.
        id = "w" + std::to_string(control.value);
    }
    void TearDown() override { terminate(app); }

    AppHandle app;
    Window owner, control;
    std::int32_t shown = 0;
    std::string id;  // the control's node id
};

TEST_F(MirrorTest, A32000RowControlSendsOnlyTheRowsInView) {
    // Guards for the comparisons below: with no rows shown, or with very many, the counts would
    // agree without proving that only the view is sent.
    ASSERT_GT(shown, 10);
    ASSERT_LT(shown, 100);
    AccessMirror mirror;
    mirror.listen(true);
    // With true the whole tree comes, whatever was sent before; without it only what changed since
    // the last call. With 30 rows shown this text holds 31 rows (the header is one too), 90 cells
    // and 3 column headers.
    const std::string all = mirror.update(true);
    EXPECT_EQ(count(all, R"("r":"table")"), 1u);
    EXPECT_NE(all.find(R"("cnt":32000,"cols":3)"), std::string::npos) << "the count of all rows goes along";
    EXPECT_EQ(count(all, R"("r":"row")"), static_cast<std::size_t>(shown) + 1) << "the rows on the screen and the header";
    EXPECT_EQ(count(all, R"("r":"cell")"), static_cast<std::size_t>(shown) * 3);
    EXPECT_EQ(count(all, R"("r":"columnheader")"), 3u);
    EXPECT_EQ(count(all, R"("r":"list")"), 0u) << "the columns are no lists of their own";
    EXPECT_NE(all.find(R"("n":"Title 0")"), std::string::npos);
    // A row a little below the view must be missing: with 30 rows shown, "Title 35". The closing
    // quote makes the search match that title alone and not a longer number starting with it.
    EXPECT_EQ(all.find(R"("n":"Title )" + std::to_string(shown + 5) + "\""), std::string::npos);
    EXPECT_LT(all.size(), 64u * 1024) << "a few rows, not 32,000";
    // Nothing changed: nothing to send.
    EXPECT_EQ(mirror.update(), "");
}

TEST_F(MirrorTest, AScrollSendsTheRowsThatCameIntoViewAndDropsTheOthers) {
    AccessMirror mirror;
    mirror.listen(true);
    // The first full update is thrown away; it only sets the state that the next one is compared
    // with.
    mirror.update(true);
    // Row 16000 is far from the first view, so no row is in both: every row shown is new and every
    // earlier one has to go.
    sendMessage(control, LIST_SETTOPINDEX, lowParam(16000), 0);
    automation::processUntilIdle();
    const std::string moved = mirror.update();
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(moved.find(R"("n":"Title 16000")"), std::string::npos);
    EXPECT_EQ(moved.find(R"("n":"Title 0")"), std::string::npos);
    EXPECT_LE(count(moved, R"("r":"row")"), static_cast<std::size_t>(shown));
    // The rows that left are taken away whole (a row with its cells).
    EXPECT_NE(moved.find("\"" + id + ".0\""), std::string::npos);
    EXPECT_EQ(moved.find("\"" + id + ".0.1\""), std::string::npos);
    EXPECT_LT(moved.size(), 64u * 1024);
}

TEST_F(MirrorTest, TheFocusAndTheAnnouncementsGoAlong) {
    AccessMirror mirror;
    mirror.listen(true);
    mirror.update(true);
    setFocus(control);
    automation::processUntilIdle();
    // Row 2 is selected and the Down key moves on to row 3, so the focus is expected on ".3.0",
    // the first cell of the fourth row.
    sendMessage(control, LIST_SELECTITEM, lowParam(2), 1);
    automation::key(KEY_DOWN);
    // Announced on the window with id 2 inside the control, not on the control itself; the text
    // must reach the page all the same.
    announceAccessText(windowFromId(control, 2), "Title 3 moved to position 4");
    const std::string changes = mirror.update();
    EXPECT_NE(changes.find("\"focus\":\"" + id + ".3.0\""), std::string::npos) << changes.substr(0, 400);
    EXPECT_NE(changes.find(R"("say":["Title 3 moved to position 4"])"), std::string::npos);
    // Said once.
    EXPECT_EQ(mirror.update(), "");
}

TEST_F(MirrorTest, NobodyListensWhenNoPageDrives) {
    {
        AccessMirror mirror;
        mirror.listen(true);
        EXPECT_TRUE(accessListening());
        mirror.listen(false);
        EXPECT_FALSE(accessListening());
        // Left on when the scope ends, so it is the mirror's destructor that has to turn listening
        // off.
        mirror.listen(true);
    }
    EXPECT_FALSE(accessListening()) << "a mirror gone stops listening";
}

// bookcase's own dialog, its layout file in a folder of the test's own
// (none saved there: the first layout).
class BookcaseMirror : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before the variable is set anew, as getenv's pointer need not stay valid after
        // that. hadOld tells a variable that was empty from one that was not set, which `saved`
        // alone could not.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) saved = old;
        hadOld = old != nullptr;
        // The process id keeps test programs running at the same time out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("vireo-mirror-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        automation::useHeadless(1024, 768);
        app = initialize(0);
        useGridProgram(&bookcase());
        dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, ID_MAINDLG_Proc, Module{}, ID_MAINDLG, nullptr);
        ASSERT_TRUE(dialog);
        automation::processUntilIdle();
        control = windowFromId(dialog, ID_TABULA);
        ASSERT_TRUE(control);
        AccessNode n;
        queryAccessNode(control, ACCESS_SELF, ACCESS_SELF, &n);
        shown = n.shownCount;
    }
    // Runs even when an ASSERT in SetUp failed. The library ends while XDG_CONFIG_HOME still names
    // the test's folder, so anything written on the way out stays there; only then is the variable
    // put back, or unset if it was unset.
    void TearDown() override {
        terminate(app);
        if (hadOld) {
            ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    AppHandle app;
    Window dialog, control;
    std::int32_t shown = 0;
    std::filesystem::path folder;
    std::string saved;
    bool hadOld = false;
};

TEST_F(BookcaseMirror, SortedWithAColumnHiddenAndOneMovedItSendsOnlyTheRowsInView) {
    ASSERT_GT(shown, 5);
    ASSERT_LT(shown, 100);
    AccessMirror mirror;
    mirror.listen(true);
    const std::string first = mirror.update(true);
    EXPECT_NE(first.find(R"("cnt":32000,"cols":5)"), std::string::npos);
    EXPECT_EQ(count(first, R"("r":"row")"), static_cast<std::size_t>(shown) + 1);

    // Year hidden, Shelf moved to the left end, sorted by Author descending.
    ASSERT_EQ(sendMessage(control, TABULA_SHOWCOLUMN, 4, 0), 1);
    ASSERT_EQ(sendMessage(control, TABULA_MOVECOLUMN, 5, 1), 1);
    // Column 2, descending. Columns keep their own numbers when moved: Author is still 2 here
    // although Shelf now stands before it and Author is shown third.
    const TabulaSortKey keys[] = {{2, 1}};
    ASSERT_EQ(sendMessage(control, TABULA_SORT, paramFromPtr(keys), 1), TABULA_SORT_DONE);
    automation::processUntilIdle();
    const std::string changed = mirror.update();
    ASSERT_FALSE(changed.empty()) << "the page hears of the new shape";
    // One more than the rows shown, because the header row may have to be sent again too.
    EXPECT_LE(count(changed, R"("r":"row")"), static_cast<std::size_t>(shown) + 1);
    EXPECT_LT(changed.size(), 64u * 1024) << "a few rows, not 32,000";

    // The whole tree again, since the changes alone need not name every header. With 25 rows shown
    // it holds 26 rows, 100 cells and 4 headers.
    const std::string all = mirror.update(true);
    EXPECT_NE(all.find(R"("cnt":32000,"cols":4)"), std::string::npos) << all.substr(0, 400);
    EXPECT_EQ(count(all, R"("r":"row")"), static_cast<std::size_t>(shown) + 1);
    EXPECT_EQ(count(all, R"("r":"cell")"), static_cast<std::size_t>(shown) * 4);
    EXPECT_EQ(count(all, R"("r":"columnheader")"), 4u);
    EXPECT_EQ(all.find(R"("r":"columnheader","n":"Year")"), std::string::npos) << "Year is hidden";
    // The headers in the order shown, Author's with its sort.
    auto header = [&](const char* name) {
        // Takes the header's text from its role up to the first closing brace, which is left out.
        // An unknown name gives an empty string, so the checks below fail instead of reading past
        // the end.
        const std::size_t at = all.find(std::string(R"("r":"columnheader","n":")") + name + "\"");
        return at == std::string::npos ? std::string() : all.substr(at, all.find('}', at) - at);
    };
    EXPECT_NE(header("Shelf").find(R"("pos":1,)"), std::string::npos) << header("Shelf");
    EXPECT_NE(header("Title").find(R"("pos":2,)"), std::string::npos) << header("Title");
    // Third of the four columns still shown, after Shelf and Title; the hidden Year counts in
    // neither number.
    EXPECT_NE(header("Author").find(R"("pos":3,"size":4,"sort":"descending")"), std::string::npos) << header("Author");
    EXPECT_NE(header("Publisher").find(R"("pos":4,)"), std::string::npos) << header("Publisher");
    EXPECT_EQ(count(all, R"("sort":)"), 1u);
    EXPECT_LT(all.size(), 64u * 1024);
}

}  // namespace
}  // namespace vireo::detail::web
