// The shared dialog procedure of the grid programs: layout on position
// changes and the status line, with small programs of the tests' own.
#include "grid_dialog.h"
#include "tabula_fixture.h"

using namespace vireo;

namespace {

// Drives the shared dialog procedure ID_MAINDLG_Proc through a dialog template registered here, on
// the headless screen. A test fills a GridProgram, hands it over with useGridProgram and only then
// loads the dialog, because the grid control and its rows are created during loadDialog. After
// that the tests send messages or move the dialog, and compare window positions, the status text
// and the rows with what they expect. The control is reached through the global TabulaHwnd, and
// terminate ends each run.
constexpr std::uint16_t kTemplateId = 900;

const DialogTemplate* dialogTemplate() {
    static const DialogTemplate dialogs[] = {[] {
        DialogTemplate t = mainDialogTemplate("Program test", true);
        t.id = kTemplateId;
        return t;
    }()};
    static const ResourceTable table{dialogs, 1};
    // The comma expression turns the call into an initializer, so the template is registered on
    // the first call only, however many tests in the process ask for it. The tables are static so
    // that they outlive every dialog loaded from them.
    static bool registered = (registerResources(Module{}, table), true);
    (void)registered;
    return dialogs;
}

struct ProgramCase {
    const char* name;
    std::uint16_t columns;
    const char* titles;
    std::vector<std::int32_t> weights;
};

class ProgramTest : public ::testing::TestWithParam<ProgramCase> {
protected:
    AppHandle app;
    Window dialog;
    GridProgram program;
    // Each row has three fields, also in the two-column case, where the last field has no column
    // to go to.
    std::vector<const char*> rows{"a!b!c", "d!e!f", "g!h!i", "j!k!l"};

    void SetUp() override {
        const ProgramCase& c = GetParam();
        automation::useHeadless(1024, 768);
        dialogTemplate();
        app = initialize(0);
        program.style = STYLE_VISIBLE | STYLE_TABSTOP;
        program.columnCount = c.columns;
        program.titles = c.titles;
        // Points into the test parameter itself, since `c` is a reference; a local copy of the
        // case would leave this pointer dangling once SetUp returns.
        program.widths = c.weights.data();
        program.rows = rows.data();
        program.rowCount = static_cast<int>(rows.size());
        useGridProgram(&program);
        dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, ID_MAINDLG_Proc, Module{}, kTemplateId, nullptr);
        automation::processUntilIdle();
    }
    void TearDown() override { terminate(app); }
    std::string status() {
        char text[128] = {};
        queryDialogItemText(dialog, ID_STATUSTEXT, sizeof text, text);
        return text;
    }
    static WindowPos pos(Window window) {
        WindowPos p;
        queryWindowPos(window, &p);
        return p;
    }
    // Positions count from the bottom edge, so the control sits above the OK button. With b.y = 10
    // and b.cy = 30 it starts at 45, and its top edge ends at d.cy - T - S - 12, which is b.y + 2
    // below the title bar. Its right margin equals the button's left one.
    void expectLayout() {
        WindowPos b = pos(windowFromId(dialog, ID_OK));
        WindowPos d = pos(dialog);
        WindowPos c = pos(TabulaHwnd);
        std::int32_t T = querySysValue(SYS_CYTITLEBAR);
        std::int32_t S = querySysValue(SYS_CYSIZEBORDER);
        EXPECT_EQ(c.x, b.x);
        EXPECT_EQ(c.y, b.y + b.cy + 5);
        EXPECT_EQ(c.cx, d.cx - 2 * b.x);
        EXPECT_EQ(c.cy, (d.cy - T - S) - 2 * b.y - b.cy - 7);
        WindowPos s = pos(windowFromId(dialog, ID_STATUSTEXT));
        EXPECT_EQ(s.cx, d.cx - s.x - 2 * S - 3);
    }
};

TEST_P(ProgramTest, LaysOutTheControlOnEveryPositionChange) {
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(TabulaHwnd);
    expectLayout();
    WindowPos d = pos(dialog);
    setWindowPos(dialog, WINDOW_TOP, d.x + 7, d.y + 3, d.cx + 90, d.cy + 60, POS_MOVE | POS_SIZE);
    expectLayout();
    // POS_SIZE is left out, so the two zeros are no size: a pure move must keep the layout intact
    // too.
    setWindowPos(dialog, WINDOW_TOP, d.x + 20, d.y, 0, 0, POS_MOVE);
    expectLayout();
    EXPECT_EQ(sendMessage(TabulaHwnd, LIST_QUERYITEMCOUNT, 0, 0), rows.size());
}

TEST_P(ProgramTest, StatusLineReportsSelectionEnterAndNothingSelected) {
    sendMessage(TabulaHwnd, LIST_SELECTITEM, lowParam(0), 1);
    EXPECT_EQ(status(), "Item 0 selected");
    sendMessage(TabulaHwnd, LIST_SELECTITEM, lowParam(2), 1);
    EXPECT_EQ(status(), "Item 2 selected");
    // The key goes to the window with the focus, so the focus change has to be settled before
    // Enter is pressed.
    setFocus(TabulaHwnd);
    automation::processUntilIdle();
    automation::key(KEY_ENTER);
    EXPECT_EQ(status(), "Item 2 entered");
    // Deselecting the only selected row leaves nothing to query, which brings up the failure text.
    sendMessage(TabulaHwnd, LIST_SELECTITEM, lowParam(2), 0);
    EXPECT_EQ(status(), "Unable to query selection.");
}

TEST_P(ProgramTest, StatusLineReportsResizedColumnsWithZeroForMissingOnes) {
    // Sends the notification by hand as the control would, so no column border has to be dragged.
    sendMessage(dialog, MSG_CONTROL, makeParam(ID_TABULA, TABULAN_COLUMNSRESIZED), 1);
    std::vector<std::int32_t> w(3, 0);
    sendMessage(TabulaHwnd, TABULA_QUERYCOLUMNWIDTHS, paramFromPtr(w.data()), 0);
    char expected[100];
    std::snprintf(expected, sizeof expected, "Columns resized to (%d, %d, %d)", w[0], w[1],
                  GetParam().columns > 2 ? w[2] : 0);
    EXPECT_EQ(status(), expected);
    // Checks the literal ending as well, independently of the expected string built above. The
    // leading space matters: a last width of 10 would end in "10)" and fail.
    if (GetParam().columns == 2) EXPECT_EQ(status().substr(status().size() - 3), " 0)");
}

TEST_P(ProgramTest, OkEndsTheDialog) {
    sendMessage(dialog, MSG_COMMAND, ID_OK, 0);
    EXPECT_FALSE(isWindow(dialog));
    EXPECT_FALSE(isWindow(TabulaHwnd));
}

// What the hooks saw, in order.
std::vector<std::string>& hookEvents() {
    // Shared by the whole process, so a test clears it before its hooks run.
    static std::vector<std::string> events;
    return events;
}

// beforeCreate runs before the control exists; afterCreate gets the new,
// still empty control (and may insert rows of its own); the program's rows
// follow after those.
TEST(GridDialogHooks, RunAroundTheCreationOfTheControl) {
    automation::useHeadless(1024, 768);
    dialogTemplate();
    AppHandle app = initialize(0);
    hookEvents().clear();
    static const char* const rows[] = {"b!2", "c!3"};
    static const std::int32_t widths[] = {1, 1};
    GridProgram program;
    program.style = STYLE_VISIBLE;
    program.columnCount = 2;
    program.titles = "One!Two";
    program.widths = widths;
    program.rows = rows;
    program.rowCount = 2;
    program.beforeCreate = [](Window dialog) {
        hookEvents().push_back(windowFromId(dialog, ID_TABULA) ? "before: control" : "before: no control");
    };
    program.afterCreate = [](Window dialog, Window control) {
        // TabulaHwnd must already hold the new control when this hook runs.
        hookEvents().push_back(control == windowFromId(dialog, ID_TABULA) && control == TabulaHwnd
                                   ? "after: the control"
                                   : "after: another window");
        hookEvents().push_back("after: " + std::to_string(sendMessage(control, LIST_QUERYITEMCOUNT, 0, 0)) +
                               " rows");
        // Goes into an empty control and becomes row 0, so the program's own two rows land at 1
        // and 2.
        sendMessage(control, LIST_INSERTITEM, lowParam(LIST_END), paramFromPtr("a!1"));
    };
    useGridProgram(&program);
    Window dialog = loadDialog(WINDOW_DESKTOP, WINDOW_DESKTOP, ID_MAINDLG_Proc, Module{}, kTemplateId, nullptr);
    ASSERT_TRUE(dialog);
    // No messages are processed in between: both hooks have run by the time loadDialog returns.
    EXPECT_EQ(hookEvents(), (std::vector<std::string>{"before: no control", "after: the control", "after: 0 rows"}));
    EXPECT_EQ(tabulatest::TabulaTest::rowText(TabulaHwnd, 0), "a!1");
    EXPECT_EQ(tabulatest::TabulaTest::rowText(TabulaHwnd, 1), "b!2");
    EXPECT_EQ(tabulatest::TabulaTest::rowText(TabulaHwnd, 2), "c!3");
    terminate(app);
}

// The case name becomes the end of the test name, as in
// Programs/ProgramTest.OkEndsTheDialog/TwoColumns, so it may hold no spaces and must be unique.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest,
                         ::testing::Values(ProgramCase{"ThreeColumns", 3, "Title!Author!Publisher", {2, 1, 1}},
                                           ProgramCase{"TwoColumns", 2, "Icon!Description", {1, 5}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
