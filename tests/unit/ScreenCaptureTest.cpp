#include "CapturedLog.hpp"
#include "TempDir.hpp"

#include "game/ScreenCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

using Vexa::ScreenCapture;
using Claim = ScreenCapture::Claim;

namespace {

// A folder of the test's own as the working folder, with an empty
// Resources/Capture, and the log in a string.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path / "Resources/Capture");
        cwd = std::make_unique<WorkingDirectory>(dir.path);
    }

    std::string TakeLog() { return captured.Take(); }

    // Every file in the capture folder with its bytes.
    std::map<std::string, std::string> Folder() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path / "Resources/Capture")) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    static sf::Image Picture()
    {
        sf::Image picture;
        picture.create(64, 48, sf::Color(30, 160, 90));
        return picture;
    }

    TempDir dir;
    std::unique_ptr<WorkingDirectory> cwd;
    CapturedLog captured;
};

bool IsWholeJpeg(const std::string& bytes)
{
    sf::Image picture;
    return bytes.size() > 4 && bytes.compare(bytes.size() - 2, 2, "\xFF\xD9") == 0 &&
           picture.loadFromMemory(bytes.data(), bytes.size()) && picture.getSize() == sf::Vector2u(64, 48);
}

// --- names and numbers -------------------------------------------------------------

TEST(CaptureNumbering, NamesCarryTheSignedNumberWithoutLeadingZeros)
{
    struct Case {
        std::int16_t number;
        const char* name;
        std::int16_t next;
    };
    const Case cases[] = {
        {0, "Resources/Capture/Capture0.jpg", 1},
        {7, "Resources/Capture/Capture7.jpg", 8},
        {32767, "Resources/Capture/Capture32767.jpg", -32768},
        {-32768, "Resources/Capture/Capture-32768.jpg", -32767},
        {-1, "Resources/Capture/Capture-1.jpg", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenCapture::FileName(c.number), c.name);
        EXPECT_EQ(ScreenCapture::NextNumber(c.number), c.next) << c.number;
    }
}

// Files whose claims follow a set of taken numbers; the folder lists them.
ScreenCapture::Files TakenFiles(const std::set<std::int16_t>& taken, std::int16_t failing, int& claims, int& lists)
{
    ScreenCapture::Files files;
    files.claim = [=, &claims](const std::string& name, std::string& reason) {
        ++claims;
        for (std::int16_t number : taken)
            if (name == ScreenCapture::FileName(number))
                return Claim::Taken;
        reason = "Permission denied";
        return name == ScreenCapture::FileName(failing) ? Claim::Failed : Claim::Claimed;
    };
    files.list = [=, &lists] {
        ++lists;
        std::vector<std::string> names{"keep.txt", "Capture007.jpg", "Capture+1.jpg", "Capture99999.jpg"};
        for (std::int16_t number : taken)
            names.push_back(std::filesystem::path(ScreenCapture::FileName(number)).filename().string());
        return names;
    };
    return files;
}

TEST(CaptureNumbering, SlotIsTheFirstNameNotTakenCountingOnWithTheWrap)
{
    struct Case {
        const char* what;
        std::int16_t first;
        std::set<std::int16_t> taken;
        std::int16_t failing; // a number whose name cannot be written
        std::int16_t number;
        Claim claim;
        int claims;
    };
    constexpr std::int16_t kNone = 12345;
    const Case cases[] = {
        {"nothing there", 0, {}, kNone, 0, Claim::Claimed, 1},
        {"an earlier game's first two", 0, {0, 1}, kNone, 2, Claim::Claimed, 2},
        {"a gap is used", 0, {0, 2}, kNone, 1, Claim::Claimed, 2},
        {"on from where the game is", 5, {0, 1, 5}, kNone, 6, Claim::Claimed, 2},
        {"past 32767 to -32768", 32766, {32766, 32767}, kNone, -32768, Claim::Claimed, 2},
        {"names like a capture's are not a capture's", 6, {6}, kNone, 7, Claim::Claimed, 2},
        {"a name that cannot be written ends the search", 0, {0}, 1, 1, Claim::Failed, 2},
    };
    for (const Case& c : cases) {
        int claims = 0;
        int lists = 0;
        const ScreenCapture::Slot slot = ScreenCapture::FindSlot(c.first, TakenFiles(c.taken, c.failing, claims, lists));
        EXPECT_EQ(slot.number, c.number) << c.what;
        EXPECT_EQ(slot.claim, c.claim) << c.what;
        EXPECT_EQ(claims, c.claims) << c.what << ": listed names are not tried";
        EXPECT_EQ(lists, c.taken.count(c.first) ? 1 : 0) << c.what << ": the folder is listed once a name is taken";
    }
}

TEST(CaptureNumbering, ANameBeyondTheNumbersPassesOverNone)
{
    // Read into sixteen bits, 99999 would be -31073 and -32769 would be 32767.
    struct Case {
        const char* listed;
        std::int16_t taken; // the first name tried
        std::int16_t next;  // the one after it, free
    };
    const Case cases[] = {
        {"Capture99999.jpg", -31074, -31073},
        {"Capture-32769.jpg", 32766, 32767},
    };
    for (const Case& c : cases) {
        ScreenCapture::Files files;
        files.claim = [&](const std::string& name, std::string&) {
            return name == ScreenCapture::FileName(c.taken) ? Claim::Taken : Claim::Claimed;
        };
        files.list = [&] {
            return std::vector<std::string>{c.listed, "Capture" + std::to_string(c.taken) + ".jpg"};
        };
        EXPECT_EQ(ScreenCapture::FindSlot(c.taken, files).number, c.next) << c.listed;
    }
}

TEST(CaptureNumbering, WhenAllNamesAreTakenNoneIsClaimedAndEachIsTriedAtMostOnce)
{
    // Listed or not (a name the folder spells differently still takes it),
    // every name is tried once at most and the slot stays taken.
    for (const bool listed : {true, false}) {
        std::set<std::string> tried;
        ScreenCapture::Files files;
        files.claim = [&](const std::string& name, std::string&) {
            EXPECT_TRUE(tried.insert(name).second) << name << " tried twice";
            return Claim::Taken;
        };
        files.list = [&] {
            std::vector<std::string> names;
            for (int n = -32768; listed && n <= 32767; ++n)
                names.push_back("Capture" + std::to_string(n) + ".jpg");
            return names;
        };
        const ScreenCapture::Slot slot = ScreenCapture::FindSlot(7, files);
        EXPECT_EQ(tried.size(), listed ? 1u : 65536u);
        EXPECT_EQ(slot.claim, Claim::Taken);
        EXPECT_EQ(slot.number, 6) << "the game numbers on from 7 again next time";
    }
}

TEST_F(ScreenCaptureTest, ClaimingANameCreatesItOnlyWhereNothingHasIt)
{
    const std::filesystem::path folder = dir.path / "Capture";
    std::filesystem::create_directories(folder);
    dir.Write("Capture/file.jpg", std::string("mine"));
    dir.Write("Capture/locked.jpg", std::string("locked"));
    std::filesystem::permissions(folder / "locked.jpg", std::filesystem::perms::none);
    std::filesystem::create_symlink(dir.path / "nowhere.jpg", folder / "dangling.jpg");
    std::filesystem::create_symlink(folder / "file.jpg", folder / "link.jpg");
    std::filesystem::create_directory(folder / "folder.jpg");
    dir.Write("not a folder", std::string("x"));

    struct Case {
        const char* name;
        Claim claim;
    };
    const Case cases[] = {
        {"Capture/free.jpg", Claim::Claimed},
        {"Capture/file.jpg", Claim::Taken},
        {"Capture/locked.jpg", Claim::Taken},
        {"Capture/dangling.jpg", Claim::Taken},
        {"Capture/link.jpg", Claim::Taken},
        {"Capture/folder.jpg", Claim::Taken},
        {"missing/free.jpg", Claim::Failed},
        {"not a folder/free.jpg", Claim::Failed},
    };
    const ScreenCapture::Files files = ScreenCapture::DiskFiles();
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(files.claim(dir.Path(c.name), reason), c.claim) << c.name;
        EXPECT_EQ(reason.empty(), c.claim == Claim::Claimed) << c.name << ": " << reason;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "free.jpg"));
    EXPECT_EQ(std::filesystem::file_size(folder / "free.jpg"), 0u) << "created empty, for the save to fill";
    std::string reason;
    EXPECT_EQ(files.claim(dir.Path("Capture/free.jpg"), reason), Claim::Taken) << "once claimed, it is taken";
    EXPECT_FALSE(std::filesystem::exists(dir.path / "nowhere.jpg")) << "a link is not followed";
    std::ifstream file(folder / "file.jpg");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "mine");
}

// --- what a capture leaves on the disk and tells the player ------------------------

TEST_F(ScreenCaptureTest, ACaptureIsAWholePictureUnderItsNameOrNothingAndOneWarning)
{
    using WriteNew = std::function<std::string(const std::string&, const std::string&)>;
    // The disk's writer, stopped after `bytes` of the picture with `reason`.
    const auto failingAfter = [](std::size_t bytes, const std::string& reason) -> WriteNew {
        return [=](const std::string& name, const std::string& picture) {
            std::ofstream(name, std::ios::binary) << picture.substr(0, std::min(bytes, picture.size()));
            return reason;
        };
    };
    const std::string kWhole = "<whole>";
    struct Case {
        const char* what;
        std::function<void()> before;
        WriteNew writeNew;        // empty: the disk's own
        std::string replaceFails; // why giving the picture its name fails, if it does
        std::map<std::string, std::string> left; // kWhole: a whole picture
        std::string warning; // after "warning Could not save the screen capture", empty for none
        std::int16_t next;
    };
    const Case cases[] = {
        {"room", [] {}, nullptr, "", {{"Capture0.jpg", kWhole}}, "", 1},
        {"name taken", [&] { dir.Write("Resources/Capture/Capture0.jpg", std::string("mine")); }, nullptr, "",
         {{"Capture0.jpg", "mine"}, {"Capture1.jpg", kWhole}}, "", 2},
        {"no room at all", [] {}, failingAfter(0, "No space left on device"), "", {},
         " \"Resources/Capture/Capture0.jpg\": No space left on device", 1},
        {"no room halfway", [] {}, failingAfter(300, "No space left on device"), "", {},
         " \"Resources/Capture/Capture0.jpg\": No space left on device", 1},
        {"a write error in the middle", [] {}, failingAfter(200, "Input/output error"), "", {},
         " \"Resources/Capture/Capture0.jpg\": Input/output error", 1},
        {"every byte written, then the flush to the disk fails", [] {}, failingAfter(1 << 20, "Disk quota exceeded"),
         "", {}, " \"Resources/Capture/Capture0.jpg\": Disk quota exceeded", 1},
        {"the picture cannot take its name", [] {}, nullptr, "Operation not permitted", {},
         " \"Resources/Capture/Capture0.jpg\": Operation not permitted", 1},
        {"folder missing", [&] { std::filesystem::remove_all(dir.path / "Resources/Capture"); }, nullptr, "", {},
         " \"Resources/Capture/Capture0.jpg\": No such file or directory", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path / "Resources/Capture");
        std::filesystem::create_directories(dir.path / "Resources/Capture");
        c.before();
        ScreenCapture::Files files = ScreenCapture::DiskFiles();
        if (c.writeNew)
            files.writeNew = c.writeNew;
        if (!c.replaceFails.empty())
            files.replace = [&](const std::string&, const std::string&) { return c.replaceFails; };
        ScreenCapture capture(files);

        EXPECT_EQ(capture.Save(Picture()), c.warning.empty());
        const std::string log = TakeLog();
        if (c.warning.empty())
            EXPECT_EQ(log, "");
        else
            EXPECT_EQ(log, "warning Could not save the screen capture" + c.warning + "\n");
        EXPECT_EQ(capture.GetNextNumber(), c.next) << "a capture that failed costs its number";

        if (!std::filesystem::exists(dir.path / "Resources/Capture"))
            continue;
        std::map<std::string, std::string> left = Folder();
        for (auto& [name, bytes] : left)
            if (IsWholeJpeg(bytes))
                bytes = kWhole;
        EXPECT_EQ(left, c.left) << "nothing half-written, no empty claimed name, no unfinished file";
    }
}

TEST(ScreenCaptureOnDisk, APictureOfNoSizeIsRefusedAndLeavesNoFile)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path / "Resources/Capture");
    WorkingDirectory cwd(dir.path);
    CapturedLog log;
    ScreenCapture capture;

    EXPECT_FALSE(capture.Save(sf::Image()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path / "Resources/Capture")) << "not even the name claimed for it";
    const std::string warning = log.Take();
    EXPECT_EQ(warning.rfind("warning Could not save the screen capture", 0), 0u) << warning;
    EXPECT_NE(warning.find("no size"), std::string::npos) << warning;
}

TEST_F(ScreenCaptureTest, AFullFolderIsLookedThroughOnceUntilItChanges)
{
    int claims = 0;
    int lists = 0;
    int writes = 0;
    std::int64_t changed = 1;
    ScreenCapture::Files files;
    files.claim = [&](const std::string&, std::string&) {
        ++claims;
        return Claim::Taken;
    };
    files.list = [&] {
        ++lists;
        std::vector<std::string> names;
        for (int n = -32768; n <= 32767; ++n)
            names.push_back("Capture" + std::to_string(n) + ".jpg");
        return names;
    };
    files.writeNew = [&](const std::string&, const std::string&) {
        ++writes;
        return std::string();
    };
    files.replace = [&](const std::string&, const std::string&) {
        ++writes;
        return std::string();
    };
    files.remove = [](const std::string&) {};
    files.folderChanged = [&] { return std::optional<std::int64_t>(changed); };
    ScreenCapture capture(files);

    const std::string warning = "warning Could not save the screen capture: every name from "
                                "\"Resources/Capture/Capture-32768.jpg\" to \"Resources/Capture/Capture32767.jpg\" "
                                "is taken; move some captures out of Resources/Capture\n";
    struct Step {
        const char* what;
        bool folderChanges;
        int claims;
        int lists;
    };
    const Step steps[] = {
        {"the first press looks", false, 1, 1},
        {"a second press knows", false, 0, 0},
        {"a third one too", false, 0, 0},
        {"once the folder changed, it looks again", true, 1, 1},
    };
    for (const Step& step : steps) {
        claims = 0;
        lists = 0;
        if (step.folderChanges)
            ++changed;
        EXPECT_FALSE(capture.Save(Picture())) << step.what;
        EXPECT_EQ(TakeLog(), warning) << step.what;
        EXPECT_EQ(claims, step.claims) << step.what;
        EXPECT_EQ(lists, step.lists) << step.what;
    }
    EXPECT_EQ(writes, 0) << "no name is written over";
    EXPECT_EQ(capture.GetNextNumber(), 0) << "numbering goes on where it was";
}

} // namespace
