/*
 * Saves captures through CaptureWriter and checks what is left in the folder, what is logged and
 * which number comes next. The writer reaches the disk through CaptureFiles, a set of replaceable
 * functions. The fixture's tests run in a temporary working folder, mostly on the disk's own
 * functions with one or two swapped, and the numbering tests use the made-up folder of TakenFiles.
 * The swap has to come before the writer is given the set. The working folder, the logger, the
 * sync function and the file size limit belong to the whole process, so small objects hold them
 * for a scope.
 */
#include "CapturedLog.hpp"
#include "TempDir.hpp"

#include "capture/CaptureName.hpp"
#include "capture/CaptureWriter.hpp"
#include "capture/Frame.hpp"
#include "capture/JpegEncoder.hpp"
#include "platform/FileSyncPosix.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using Vexa::CaptureFiles;
using Vexa::CaptureName;
using Vexa::CaptureWriter;
using NewFile = Vexa::Platform::NewFile;
using NewName = Vexa::Platform::NewName;

namespace {

// A folder of the test's own as the working folder, with an empty
// Resources/Capture, and the log in a string.
class CaptureWriterTest : public ::testing::Test {
protected:
    // The folder has to be there before a test starts, because the names given to the writer and
    // to WriteNewFile are relative to the working folder. Members are destroyed in reverse order,
    // so cwd goes before the dir it points into.
    void SetUp() override
    {
        std::filesystem::create_directories(Folder());
        cwd = std::make_unique<WorkingDirectory>(dir.path);
    }

    std::filesystem::path Folder() const { return dir.path / "Resources/Capture"; }

    // Every name in the capture folder with what it is: a plain file's
    // bytes (kWhole for the picture saved), "<link to T>" or "<folder>".
    std::map<std::string, std::string> Left() const
    {
        // Ordered by name, so a comparison does not depend on the order in which the folder lists
        // its entries, which is unspecified.
        std::map<std::string, std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            std::string& what = left[entry.path().filename().string()];
            // Links are asked about first: is_directory follows a link, so a link to a folder
            // would pass for a folder, and one that leads nowhere would be opened below and read
            // as an empty file.
            if (entry.is_symlink()) {
                what = "<link to " + std::filesystem::read_symlink(entry.path()).filename().string() + ">";
            } else if (entry.is_directory()) {
                what = "<folder>";
            } else {
                std::ifstream in(entry.path(), std::ios::binary);
                what = std::string(std::istreambuf_iterator<char>(in), {});
                // Only an exact match of all bytes counts, so a picture cut short shows up as its
                // raw bytes and fails the comparison with kWhole.
                if (what == Picture())
                    what = kWhole;
            }
        }
        return left;
    }

    // A small capture's bytes, as the writer is given them.
    static const std::string& Picture()
    {
        // Encoded on the first call and kept, so the bytes given to Save and the bytes Left
        // compares with are the same string.
        static const std::string bytes = [] {
            Vexa::Frame frame;
            frame.Resize(64, 48);
            std::fill(frame.Data(), frame.Data() + frame.Size(), 90);
            std::string error;
            return Vexa::JpegEncoder::Encode(frame, error);
        }();
        return bytes;
    }

    // Stands for the picture's bytes in the expected maps, which also keeps a failed expectation
    // from printing a whole JPEG.
    static inline const std::string kWhole = "<the picture>";
    TempDir dir;
    std::unique_ptr<WorkingDirectory> cwd;
    CapturedLog captured;
};

// --- what a capture leaves on the disk and tells the player ------------------------

TEST_F(CaptureWriterTest, ACaptureIsAWholePictureUnderItsNameOrNothingAndOneWarning)
{
    // Lies outside the capture folder as the target of the link in one case. The last check reads
    // it again, since a write that followed the link would land here and nowhere else.
    const std::string outside = dir.Write("outside.txt", std::string("the player's"));
    // The start shared by the warnings of captures that failed. CapturedLog writes the level
    // before the message, and each case adds the reason and the line end.
    const std::string warning = "warning Could not save the screen capture \"Resources/Capture/Capture0.jpg\": ";
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void(CaptureFiles&)> change; // of the disk's files
        // The whole folder after the save. It also decides the expected result of Save: true
        // exactly when one of the entries is kWhole.
        std::map<std::string, std::string> left;
        std::string log;
        // One past the last number tried. With Capture0.jpg taken the picture becomes Capture1.jpg
        // and this is 2; a failure at number 0 still moves it on to 1.
        std::int16_t next;
    };
    // Builds a change for a case: a function that replaces writeNew by one that fails with the
    // given reason. The reason is captured by value because the inner function is called long
    // after this one has returned.
    const auto fail = [](const char* reason) {
        return [=](CaptureFiles& files) {
            // As the disk's writer does on a failure: nothing is left.
            files.writeNew = [=](const std::string&, const std::string&, std::string& why) {
                why = reason;
                return NewFile::Failed;
            };
        };
    };
    const auto none = [](CaptureFiles&) {};
    const Case cases[] = {
        {"room", [] {}, none, {{"Capture0.jpg", kWhole}}, "", 1},
        {"the name taken by a file of the player's",
         [&] { dir.Write("Resources/Capture/Capture0.jpg", std::string("mine")); }, none,
         {{"Capture0.jpg", "mine"}, {"Capture1.jpg", kWhole}}, "", 2},
        {"the name taken by a folder and a link that leads nowhere",
         [&] {
             // A name counts as taken whatever holds it. The folder has number 0 and the dangling
             // link number 1, so the picture gets 2 and the next number is 3.
             std::filesystem::create_directory(Folder() / "Capture0.jpg");
             std::filesystem::create_symlink(dir.path / "gone.jpg", Folder() / "Capture1.jpg");
         },
         none, {{"Capture0.jpg", "<folder>"}, {"Capture1.jpg", "<link to gone.jpg>"}, {"Capture2.jpg", kWhole}}, "", 3},
        {"the player's own Capture0.jpg.part",
         [&] { dir.Write("Resources/Capture/Capture0.jpg.part", std::string("half of mine")); }, none,
         {{"Capture0.jpg.part", "half of mine"}, {"Capture0.jpg", kWhole}}, "", 1},
        {"a link of the player's called Capture0.jpg.part",
         [&] { std::filesystem::create_symlink(outside, Folder() / "Capture0.jpg.part"); }, none,
         {{"Capture0.jpg.part", "<link to outside.txt>"}, {"Capture0.jpg", kWhole}}, "", 1},
        {"no room on the disk", [] {}, fail("No space left on device"), {}, warning + "No space left on device\n", 1},
        {"the bytes written, then the sync to the disk fails", [] {}, fail("Input/output error"), {},
         warning + "Input/output error\n", 1},
        {"the picture cannot take its name", [] {},
         [](CaptureFiles& files) {
             // Here the disk's own writeNew has already put the bytes in an unfinished file when
             // the naming fails. The empty folder expected below therefore shows that the writer
             // removes that file itself.
             files.giveName = [](const std::string&, const std::string&, std::string& why) {
                 why = "Operation not permitted";
                 return NewName::Failed;
             };
         },
         {}, warning + "Operation not permitted\n", 1},
        {"the name taken between the look at the folder and the renaming", [] {},
         [&](CaptureFiles& files) {
             // The disk's giveName is copied into give before the assignment replaces it, since a
             // call through files.giveName would come back here. The player's file appears just
             // before the real renaming to number 0, which then reports the name as taken; the
             // writer goes on to number 1, where nothing interferes, and the next number is 2.
             files.giveName = [&, give = files.giveName](const std::string& from, const std::string& to, std::string& why) {
                 if (to == CaptureName::FileName(0))
                     dir.Write("Resources/Capture/Capture0.jpg", std::string("just now"));
                 return give(from, to, why);
             };
         },
         {{"Capture0.jpg", "just now"}, {"Capture1.jpg", kWhole}}, "", 2},
        {"the folder's names cannot be synced", [] {},
         [](CaptureFiles& files) { files.syncFolder = [] { return std::string("Input/output error"); }; },
         {{"Capture0.jpg", kWhole}},
         "warning Saved the screen capture \"Resources/Capture/Capture0.jpg\", but the disk did not confirm its "
         "name: Input/output error\n",
         1},
        {"folder missing", [&] { std::filesystem::remove_all(Folder()); }, none, {},
         warning + "No such file or directory\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one temporary folder, so it is emptied before each of them; otherwise
        // the files of one case would take names in the next.
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        c.before();
        // A fresh set for every case, so that a function replaced in one does not stay replaced in
        // the next.
        CaptureFiles files = CaptureFiles::Disk();
        c.change(files);
        CaptureWriter writer(files);

        // In the case of the folder that cannot be synced this is true although a warning is
        // expected: the picture is there under its name, so Save reports success.
        const bool saved = std::any_of(c.left.begin(), c.left.end(), [](const auto& left) { return left.second == kWhole; });
        EXPECT_EQ(writer.Save(Picture()), saved);
        // Take also empties the log, so the next case sees only its own lines.
        EXPECT_EQ(captured.Take(), c.log);
        EXPECT_EQ(writer.GetNextNumber(), c.next) << "a capture that failed costs its number";
        // The last case removes the folder and the writer does not make it again. Left would throw
        // on a folder that is not there.
        if (std::filesystem::exists(Folder())) {
            EXPECT_EQ(Left(), c.left) << "nothing half-written, nothing unfinished, nothing of the player's touched";
        }
    }
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the player's") << "no link written through";
}

// NameTaken and Failed have to stay apart because the writer acts on them differently: after a
// taken name it tries another number, after a failure it gives up and warns.
TEST_F(CaptureWriterTest, WritingANewFileNeverTakesANameThatIsThere)
{
    dir.Write("Resources/Capture/file", std::string("mine"));
    std::filesystem::create_symlink(dir.path / "nowhere", Folder() / "dangling");
    std::filesystem::create_directory(Folder() / "folder");
    // A plain file in the place of a folder: a path that leads through it fails, just as one
    // through a missing folder does, and neither counts as a taken name.
    dir.Write("not a folder", std::string("x"));
    struct Case {
        const char* name;
        NewFile result;
    };
    const Case cases[] = {
        {"Resources/Capture/free", NewFile::Created},  {"Resources/Capture/file", NewFile::NameTaken},
        {"Resources/Capture/dangling", NewFile::NameTaken}, {"Resources/Capture/folder", NewFile::NameTaken},
        {"missing/free", NewFile::Failed},              {"not a folder/free", NewFile::Failed},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(Vexa::Platform::WriteNewFile(c.name, "new", reason), c.result) << c.name;
        // A reason is given for a taken name as well as for a failure; it stays empty only when
        // the file was created.
        EXPECT_EQ(reason.empty(), c.result == NewFile::Created) << c.name << ": " << reason;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "nowhere")) << "a link is not followed";
    std::string reason;
    // Renaming must not replace what is there, unlike plain rename, which would put the new file
    // over the player's. A link that leads nowhere holds its name too.
    EXPECT_EQ(Vexa::Platform::GiveNewName("Resources/Capture/free", "Resources/Capture/file", reason), NewName::NameTaken);
    EXPECT_EQ(Vexa::Platform::GiveNewName("Resources/Capture/free", "Resources/Capture/dangling", reason), NewName::NameTaken);
    // After both refusals the new file still has its old name and its bytes, so the caller can try
    // another name with it.
    EXPECT_EQ(Left(), (std::map<std::string, std::string>{
                          {"file", "mine"}, {"dangling", "<link to nowhere>"}, {"folder", "<folder>"}, {"free", "new"}}));
    // Once a name is free the file moves: its bytes are found under the new name and the old name
    // is gone.
    EXPECT_EQ(Vexa::Platform::GiveNewName("Resources/Capture/free", "Resources/Capture/given", reason), NewName::Given);
    EXPECT_EQ(Left().at("given"), "new");
    EXPECT_EQ(Left().count("free"), 0u);
}

// fsync's stand-in while a test watches the disk: notes how many bytes each
// file holds when it is put on the disk, and fails with `failure` when set.
struct WatchedSync {
    // Static because UseFileSync takes a plain function, which cannot carry an object along. Two
    // watchers at once would therefore share these values; a later one clears the sizes when it
    // starts.
    static inline std::vector<long> sizes;
    static inline int failure = 0;

    static int Sync(int file)
    {
        struct stat status {};
        // The size is noted before a failure is made up, so the case with EIO still lists 4096. A
        // file that cannot be asked for its size is noted as -1, which no case expects.
        sizes.push_back(fstat(file, &status) == 0 ? static_cast<long>(status.st_size) : -1);
        if (failure != 0) {
            // A failing fsync returns -1 and leaves its cause in errno, from which the reason is
            // worded: EIO becomes "Input/output error".
            errno = failure;
            return -1;
        }
        return fsync(file);
    }

    WatchedSync(int failWith)
    {
        sizes.clear();
        failure = failWith;
        Vexa::Platform::UseFileSync(Sync);
    }
    // Takes Sync out again, so that files written after this scope are neither noted nor made to
    // fail. The sizes stay readable.
    ~WatchedSync() { Vexa::Platform::UseFileSync(nullptr); }
    WatchedSync(const WatchedSync&) = delete;
    WatchedSync& operator=(const WatchedSync&) = delete;
};

// Files of this process may grow to `bytes` and no further, as on a disk
// that fills up: a write beyond fails with EFBIG instead of a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        // The signal is ignored before the limit is set: by default SIGXFSZ ends the process, and
        // only when it is ignored does the write return an error.
        signalBefore = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
        // again, so lowering that one would make the old limits impossible to restore.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in the opposite order, the limit first, so that no write can run into the limit
        // while the signal is deadly again.
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, signalBefore);
    }
    // A copy would put the old limits back when it is destroyed, while the other object still
    // counts on its limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before{};
    void (*signalBefore)(int) = nullptr;
};

// A new file counts as written only once its bytes are on the disk itself:
// after a power cut its capture's name must not hold an empty or short file.
// One that cannot be written whole is not left behind.
TEST_F(CaptureWriterTest, ANewFileIsWrittenOnlyOnceItIsWholeOnTheDiskAndOtherwiseLeavesNothing)
{
    const std::string bytes(4096, 'x');
    struct Case {
        const char* what;
        int syncFailure;
        rlim_t sizeLimit; // 0: none
        NewFile result;
        std::string reason;
        // The sizes seen by the sync, one for each call. It is empty for the disk that fills up:
        // only 1024 of the 4096 bytes fit, so the write fails and the sync is never reached.
        std::vector<long> synced;
    };
    const Case cases[] = {
        {"room", 0, 0, NewFile::Created, "", {4096}},
        {"the disk fails to take the bytes", EIO, 0, NewFile::Failed, "Input/output error", {4096}},
        {"the disk fills up while it is written", 0, 1024, NewFile::Failed, "File too large", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        const WatchedSync sync(c.syncFailure);
        std::string reason;
        NewFile result;
        {
            // The limit holds for the whole process, so it covers the one write and ends with this
            // block, before the checks that follow. The optional leaves it out where the case sets
            // none.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit != 0)
                limit.emplace(c.sizeLimit);
            result = Vexa::Platform::WriteNewFile("Resources/Capture/new", bytes, reason);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(WatchedSync::sizes, c.synced) << "the bytes on the disk before the file counts as written";
        // Sizes are compared instead of contents, which keeps a failure message short. A file cut
        // off at 1024 bytes would appear here, whereas both failures expect an empty folder.
        std::map<std::string, std::size_t> sizes;
        for (const auto& [name, what] : Left())
            sizes[name] = what.size();
        EXPECT_EQ(sizes, (c.result == NewFile::Created ? std::map<std::string, std::size_t>{{"new", bytes.size()}}
                                                        : std::map<std::string, std::size_t>{}));
    }
}

TEST_F(CaptureWriterTest, OnlyUnfinishedFilesThatAreUnmistakablyAKilledGamesAreRemoved)
{
    // Games 111 and 333 (this one, before it wrote anything) are gone; 222 runs.
    const std::string& signature = Vexa::JpegEncoder::Signature();
    // Makes sure that the nine bytes used below are a true beginning of the signature and not all
    // of it.
    ASSERT_GT(signature.size(), 20u);
    const std::string killed = ".zarkovia-capture-111-0.tmp";
    dir.Write("Resources/Capture/" + killed, signature + "the rest of a picture");
    // A game can be killed at any point of its writing: before the first byte, inside the
    // signature or after it. The files of these three kinds are all strays.
    dir.Write("Resources/Capture/.zarkovia-capture-111-1.tmp", std::string());
    dir.Write("Resources/Capture/.zarkovia-capture-111-2.tmp", signature.substr(0, 9));
    // Bears the id of the game doing the cleaning. Count 900 is taken to be one this process has
    // not handed out, so the file must come from an earlier game with the same id.
    dir.Write("Resources/Capture/.zarkovia-capture-333-900.tmp", signature);
    // Each of these lacks something that marks a stray: the process still runs, the bytes do not
    // begin like a picture, the name has an extra character, the entry is a link, or the name has
    // another form altogether. When in doubt the file stays.
    const std::map<std::string, std::string> kept = {
        {".zarkovia-capture-222-0.tmp", signature}, // a game that is still writing it
        {".zarkovia-capture-111-3.tmp", "a player's notes"},
        {".zarkovia-capture-111-4.tmp~", signature},
        {".zarkovia-capture-111-5.tmp", "<link to " + killed + ">"},
        {"Capture0.jpg.part", signature},
    };
    for (const auto& [name, bytes] : kept) {
        // Text that begins with "<link" stands for a link to the killed game's file, written the
        // way Left reports it, so the same map serves for setting up and for comparing.
        if (bytes.rfind("<link", 0) == 0)
            std::filesystem::create_symlink(Folder() / killed, Folder() / name);
        else
            dir.Write("Resources/Capture/" + name, bytes);
    }

    CaptureFiles files = CaptureFiles::Disk();
    // Takes the place of asking the system, where 111 or 222 might happen to be the id of some
    // real process.
    files.processRunning = [](long process) { return process == 222; };
    files.processId = 333;
    CaptureWriter writer(files);
    ASSERT_TRUE(writer.Save(Picture()));

    std::map<std::string, std::string> expected = kept;
    expected["Capture0.jpg"] = kWhole;
    std::map<std::string, std::string> left = Left();
    left.erase(killed); // the link above leads to it; it is gone
    EXPECT_EQ(left, expected);
    // The erase above would hide the file if it were still there, so its removal is checked
    // separately here.
    EXPECT_FALSE(std::filesystem::exists(Folder() / killed));
}

// A file of this game's process id is a stray from the first count the game
// has not handed out yet: an earlier game of the same id left it. The counts
// handed out already are this game's own, perhaps being written right now.
TEST_F(CaptureWriterTest, AnUnfinishedFileOfThisProcessIdIsAStrayFromTheFirstCountNotHandedOut)
{
    CaptureFiles files = CaptureFiles::Disk();
    files.processId = 444;
    std::string unfinished;
    // Notes the unfinished name on its way to the disk's own function, which is copied into write
    // first because the assignment replaces it.
    files.writeNew = [&, write = files.writeNew](const std::string& name, const std::string& bytes, std::string& why) {
        unfinished = std::filesystem::path(name).filename().string();
        return write(name, bytes, why);
    };
    ASSERT_TRUE(CaptureWriter(files).Save(Picture()));
    // Reads the count back from the name, since earlier tests in the same process may have used
    // some up. stoul stops at the first character that is no digit: "-444-3.tmp" gives 3.
    const unsigned long handedOut = std::stoul(unfinished.substr(unfinished.rfind('-') + 1));

    const auto name = [](unsigned long count) {
        return std::filesystem::path(CaptureName::UnfinishedFileName(444, count)).filename().string();
    };
    const std::string begun = Vexa::JpegEncoder::Signature() + "the rest of a picture";
    dir.Write("Resources/Capture/" + name(handedOut), begun);
    dir.Write("Resources/Capture/" + name(handedOut + 1), begun);
    // A second writer in the same process cleans the folder. It spares the count its predecessor
    // used and removes the next one, so the counts have to go on from writer to writer.
    ASSERT_TRUE(CaptureWriter(files).Save(Picture()));

    EXPECT_EQ(Left(), (std::map<std::string, std::string>{
                          {"Capture0.jpg", kWhole}, {"Capture1.jpg", kWhole}, {name(handedOut), begun}}));
}

// --- the search for a free name ------------------------------------------------------

// Files whose names follow a set of taken numbers; the folder lists them.
CaptureFiles TakenFiles(const std::set<std::int16_t>& taken, int& looks, int& lists)
{
    // The counters are captured by reference and the set by value: the caller's two integers have
    // to outlive the files, the set does not.
    CaptureFiles files;
    files.exists = [=, &looks](const std::string& name) {
        ++looks;
        for (std::int16_t number : taken)
            if (name == CaptureName::FileName(number))
                return true;
        return false;
    };
    files.list = [=, &lists] {
        ++lists;
        // Near misses that must not count as taken: a leading zero, a plus sign, and numbers
        // outside -32768 to 32767. Read loosely, Capture007.jpg would take 7, and Capture32768.jpg
        // would wrap round and take -32768, both of which a case below expects to be free.
        std::vector<std::string> names{"keep.txt", "Capture007.jpg", "Capture+1.jpg", "Capture99999.jpg",
                                       "Capture-32769.jpg", "Capture32768.jpg"};
        for (std::int16_t number : taken)
            names.push_back(std::filesystem::path(CaptureName::FileName(number)).filename().string());
        return names;
    };
    files.writeNew = [](const std::string&, const std::string&, std::string&) { return NewFile::Created; };
    files.giveName = [](const std::string&, const std::string&, std::string&) { return NewName::Given; };
    files.syncFolder = [] { return std::string(); };
    files.remove = [](const std::string&) {};
    // An unchanging value, as of a folder that nothing touches. Tests about a changing folder
    // replace it.
    files.folderChanged = [] { return std::optional<std::int64_t>(1); };
    files.fileStart = [](const std::string&, std::size_t) { return std::nullopt; };
    files.processRunning = [](long) { return true; };
    return files;
}

TEST(CaptureNumbering, ACaptureTakesTheFirstNameNotTakenCountingOnWithTheWrap)
{
    struct Case {
        const char* what;
        std::int16_t first;
        std::set<std::int16_t> taken;
        std::int16_t number;
        // How often exists is asked. From 0 with 0 and 1 taken, number 0 is asked and found taken,
        // the folder is listed, 1 is passed over because it is listed, and 2 is asked: two looks.
        int looks;
    };
    const Case cases[] = {
        {"nothing there", 0, {}, 0, 1},
        {"an earlier game's first two", 0, {0, 1}, 2, 2},
        {"a gap is used", 0, {0, 2}, 1, 2},
        {"on from where the game is", 5, {0, 1, 5}, 6, 2},
        {"past 32767 to -32768", 32766, {32766, 32767}, -32768, 2},
        {"names like a capture's are not a capture's", 6, {6}, 7, 2},
    };
    for (const Case& c : cases) {
        int looks = 0;
        int lists = 0;
        std::string given;
        CaptureFiles files = TakenFiles(c.taken, looks, lists);
        // Catches the final name, which is the only place where the chosen number shows; the next
        // number alone would not prove it.
        files.giveName = [&](const std::string&, const std::string& to, std::string&) {
            given = to;
            return NewName::Given;
        };
        CaptureWriter writer(files, c.first);
        EXPECT_TRUE(writer.Save("picture")) << c.what;
        EXPECT_EQ(given, CaptureName::FileName(c.number)) << c.what;
        EXPECT_EQ(writer.GetNextNumber(), CaptureName::NextNumber(c.number)) << c.what;
        EXPECT_EQ(looks, c.looks) << c.what << ": listed names are not looked at";
        // One look at the folder for the stray unfinished files, one more once a name is taken.
        EXPECT_EQ(lists, c.taken.count(c.first) ? 2 : 1) << c.what;
    }
}

TEST(CaptureNumbering, WhenAllNamesAreTakenNoneIsWrittenAndEachIsLookedAtOnceAtMost)
{
    // Listed or not (a name the folder spells differently still takes it),
    // every name is looked at once at most, and nothing is written.
    CapturedLog captured;
    for (const bool listed : {true, false}) {
        std::set<std::string> looked;
        int writes = 0;
        // The counters are not wanted here, so writes stands in for both; exists and list are
        // replaced just below.
        CaptureFiles files = TakenFiles({}, writes, writes);
        files.exists = [&](const std::string& name) {
            EXPECT_TRUE(looked.insert(name).second) << name << " looked at twice";
            return true;
        };
        files.list = [&] {
            std::vector<std::string> names;
            // An int, because a 16-bit counter could never pass 32767 and the loop would not end.
            // With listed false the loop does not run and the folder seems empty.
            for (int n = -32768; listed && n <= 32767; ++n)
                names.push_back("Capture" + std::to_string(n) + ".jpg");
            return names;
        };
        writes = 0;
        files.writeNew = [&](const std::string&, const std::string&, std::string&) {
            ++writes;
            return NewFile::Created;
        };
        CaptureWriter writer(files, 7);
        EXPECT_FALSE(writer.Save("picture"));
        // With the full list, only number 7 is asked about and the list rules out the rest. With
        // an empty one, each of the 65536 numbers has to be asked.
        EXPECT_EQ(looked.size(), listed ? 1u : 65536u);
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(writer.GetNextNumber(), 7) << "the game numbers on from 7 again next time";
        EXPECT_NE(captured.Take().find("is taken; move some captures out of Resources/Capture"), std::string::npos);
    }
}

TEST(CaptureNumbering, APictureWhoseLastFreeNameIsTakenMeanwhileLeavesNothingBehind)
{
    // Capture0.jpg seems free, but by the time the picture is to take it
    // something else has, and so has every other name.
    int looks = 0;
    int lists = 0;
    CaptureFiles files = TakenFiles({}, looks, lists);
    // The look says free, so the picture is written to an unfinished file first. Only the renaming
    // then finds the name taken, and the list made after that leaves no other.
    files.exists = [](const std::string&) { return false; };
    files.list = [] {
        std::vector<std::string> names;
        for (int n = -32768; n <= 32767; ++n)
            names.push_back("Capture" + std::to_string(n) + ".jpg");
        return names;
    };
    // Holds the files written and not yet removed, so an empty set at the end means that the
    // writer cleaned up after itself.
    std::set<std::string> unfinished;
    files.writeNew = [&](const std::string& name, const std::string&, std::string&) {
        unfinished.insert(name);
        return NewFile::Created;
    };
    files.giveName = [](const std::string&, const std::string&, std::string&) { return NewName::NameTaken; };
    files.remove = [&](const std::string& name) { unfinished.erase(name); };
    CapturedLog captured;

    EXPECT_FALSE(CaptureWriter(files).Save("picture"));
    EXPECT_EQ(unfinished, std::set<std::string>{});
    EXPECT_NE(captured.Take().find("is taken; move some captures out of Resources/Capture"), std::string::npos);
}

TEST(CaptureNumbering, AFullFolderIsLookedThroughOnceUntilItChanges)
{
    int looks = 0;
    int lists = 0;
    int writes = 0;
    // Stands for the folder's state as folderChanged reports it. The function reads it by
    // reference, so raising it between presses looks like a change to the folder.
    std::int64_t changed = 1;
    CaptureFiles files = TakenFiles({}, looks, lists);
    files.exists = [&](const std::string&) {
        ++looks;
        return true;
    };
    files.list = [&] {
        ++lists;
        std::vector<std::string> names;
        for (int n = -32768; n <= 32767; ++n)
            names.push_back("Capture" + std::to_string(n) + ".jpg");
        return names;
    };
    files.writeNew = [&](const std::string&, const std::string&, std::string&) {
        ++writes;
        return NewFile::Created;
    };
    files.folderChanged = [&] { return std::optional<std::int64_t>(changed); };
    // One writer serves all the steps, since what it remembers about the full folder is what is
    // being tested.
    CaptureWriter writer(files);
    CapturedLog captured;

    const std::string warning = "warning Could not save the screen capture: every name from "
                                "\"Resources/Capture/Capture-32768.jpg\" to \"Resources/Capture/Capture32767.jpg\" "
                                "is taken; move some captures out of Resources/Capture\n";
    struct Step {
        const char* what;
        bool folderChanges;
        int looks;
        int lists;
    };
    // The first press lists the folder twice, once for strays and once for names. After the change
    // it is listed only once: the search for strays is not repeated.
    const Step steps[] = {
        {"the first press looks (and looks for strays)", false, 1, 2},
        {"a second press knows", false, 0, 0},
        {"a third one too", false, 0, 0},
        {"once the folder changed, it looks again", true, 1, 1},
    };
    for (const Step& step : steps) {
        looks = 0;
        lists = 0;
        if (step.folderChanges)
            ++changed;
        EXPECT_FALSE(writer.Save("picture")) << step.what;
        // The player is warned at every press, also when the answer comes from memory and the
        // folder is not looked at.
        EXPECT_EQ(captured.Take(), warning) << step.what;
        EXPECT_EQ(looks, step.looks) << step.what;
        EXPECT_EQ(lists, step.lists) << step.what;
    }
    EXPECT_EQ(writes, 0) << "no name is written over";
    EXPECT_EQ(writer.GetNextNumber(), 0) << "numbering goes on where it was";
}

} // namespace
