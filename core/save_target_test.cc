// Saves through symbolic links the user made, and the removal of the
// temporary files that killed saves left behind.
#include "core/save_target.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/colour_file.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Runs whole saves in temporary directories and then looks at the disk: contents, permissions,
// whether links are still links, and which names a directory holds. The saves go through the
// writers of the data file, the backup copies and the colour file, so link handling and clean-up
// are seen as part of a save and not called on their own. Comparing a directory's full list of
// names shows both that nothing extra was written and that no temporary file stayed behind. Cases
// with files or links of another owner need root: one test is skipped without it, and another
// leaves that file out.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Replaces whatever the file held; the stream is a temporary, so the file is closed before the
// function returns.
void spit(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Sorted because a directory is listed in no particular order, and the tests compare the whole
// list. Subdirectories are named but not entered.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Follows links, so it gives the mode of the file a link leads to; the mask drops the file type
// and keeps the permission bits.
mode_t permissionsOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Tests call this once for the save and again for the expected text, so every call must build the
// same data.
BudgetData dataSetWithRent() {
  BudgetData data = freshDataSet("W", 2);
  data.items[1].itemCode = "RENT";
  data.items[1].payment = 650;
  return data;
}

// The three files a save writes, each with the text it must end up holding.
struct SavedFile {
  const char* label;
  fs::path linkInDir;  // where the program looks for the file, from the data directory
  std::function<Status(const fs::path& dir)> save;
  std::string expected;
};

std::vector<SavedFile> savedFiles() {
  // The lambdas below capture copies, since they are called after these locals are gone.
  const BudgetData data = dataSetWithRent();
  const ColourSettings colours = defaultColourSettings();
  return {
      {"BUDGDATA", "BUDGDATA", [data](const fs::path& dir) { return writeDataFile(dir, data); },
       formatBudgetData(data)},
      {"CLRVALUE", "CLRVALUE", [colours](const fs::path& dir) { return writeColourFile(dir, colours); },
       formatColourSettings(colours)},
      {"drive B copy", fs::path("B") / "BUDGDATA",
       [data](const fs::path& dir) { return writeBackupCopy(dir, data, BackupTarget::DriveB); },
       formatBudgetData(data)},
  };
}

TEST(SaveThroughLink, TheLinkStaysAndTheFileItLeadsToIsReplaced) {
  for (const SavedFile& file : savedFiles()) {
    TempDir dir;
    // Only the drive B copy needs this directory; the other two saves put their link directly in
    // the data directory.
    fs::create_directory(dir / "B");
    fs::create_directory(dir / "kept");
    const fs::path real = dir / "kept" / file.linkInDir.filename();
    spit(real, "old");
    ::chmod(real.c_str(), 0640);
    const fs::path link = dir.path() / file.linkInDir;
    // Relative to the link's own directory, as users usually make them.
    const fs::path destination = fs::relative(real, link.parent_path());
    // The destination is "kept/BUDGDATA" for the data file but "../kept/BUDGDATA" for the drive B
    // copy, so the last case fails if a link is resolved against the data directory instead of its
    // own.
    fs::create_symlink(destination, link);

    ASSERT_TRUE(file.save(dir.path()).ok) << file.label;
    EXPECT_TRUE(fs::is_symlink(link)) << file.label;
    EXPECT_EQ(fs::read_symlink(link), destination) << file.label;
    EXPECT_EQ(slurp(real), file.expected) << file.label;
    // mkstemp creates files with mode 0600, so 0640 here means that the replacement took over the
    // mode of the old file.
    EXPECT_EQ(permissionsOf(real), 0640u) << file.label;
    // The temporary file must be gone from the directory of the real file too, not just from that
    // of the link.
    EXPECT_EQ(namesIn(dir / "kept"), std::vector<std::string>{real.filename()}) << file.label;
  }
}

TEST(SaveThroughLink, AChainOfLinksIsFollowedToTheLastFile) {
  TempDir dir;
  fs::create_directories(dir / "one" / "two");
  spit(dir / "one" / "two" / "data", "old");
  // Relative to "one", where the link lies: the chain runs from BUDGDATA to one/hop to
  // one/two/data. Read from the data directory, "two/data" would lead nowhere.
  fs::create_symlink("two/data", dir / "one" / "hop");
  fs::create_symlink(dir / "one" / "hop", dir / "BUDGDATA");  // absolute

  ASSERT_TRUE(writeDataFile(dir.path(), dataSetWithRent()).ok);
  EXPECT_TRUE(fs::is_symlink(dir / "BUDGDATA"));
  EXPECT_TRUE(fs::is_symlink(dir / "one" / "hop"));
  EXPECT_EQ(slurp(dir / "one" / "two" / "data"), formatBudgetData(dataSetWithRent()));
  EXPECT_EQ(namesIn(dir / "one" / "two"), std::vector<std::string>{"data"});
}

TEST(SaveThroughLink, ALinkLeadingNowhereYetCreatesTheFileWhereItPoints) {
  TempDir dir;
  fs::create_directory(dir / "media");
  fs::create_symlink("media/BUDGDATA", dir / "BUDGDATA");
  // Fixes the mode expected below whatever the caller's umask: 0666 without 022 is 0644. The umask
  // belongs to the whole process, so it is put back before the first assertion can leave the test.
  const mode_t previous = ::umask(022);
  const Status status = writeDataFile(dir.path(), dataSetWithRent());
  ::umask(previous);

  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_TRUE(fs::is_symlink(dir / "BUDGDATA"));
  EXPECT_EQ(slurp(dir / "media" / "BUDGDATA"), formatBudgetData(dataSetWithRent()));
  EXPECT_EQ(permissionsOf(dir / "media" / "BUDGDATA"), 0644u);
}

TEST(SaveThroughLink, ALinkIntoAMissingDirectoryIsRefusedAndNothingIsWritten) {
  TempDir dir;
  const fs::path destination = dir / "unmounted" / "BUDGDATA";
  fs::create_symlink(destination, dir / "BUDGDATA");

  EXPECT_EQ(writeDataFile(dir.path(), dataSetWithRent()).message,
            "BUDGDATA: the link leads to " + destination.string() + ", whose directory does not exist");
  EXPECT_TRUE(fs::is_symlink(dir / "BUDGDATA"));
  // The link is still the only entry: the missing directory was not created and no temporary file
  // was left.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BUDGDATA"});
}

TEST(SaveThroughLink, ALinkLoopIsRefused) {
  TempDir dir;
  // A link to itself is the shortest loop. The message expected below ends with the C library's
  // own text for ELOOP.
  fs::create_symlink("BUDGDATA", dir / "BUDGDATA");
  EXPECT_EQ(writeDataFile(dir.path(), dataSetWithRent()).message, "BUDGDATA: Too many levels of symbolic links");
}

// Someone else who can write the data directory plants links to the user's
// own files; a save, a copy or a read through them is refused, naming the
// link and its owner, and the user's file is left as it was.
TEST(PlantedLinks, AreNotFollowedByASaveACopyOrARead) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link of another owner needs root (lchown)";
  const BudgetData data = dataSetWithRent();
  // lchown changes the owner of the link itself, where chown would follow it and change the
  // victim's file. A failed ASSERT leaves only this lambda, not the test.
  const auto planted = [](const fs::path& link, const fs::path& destination) {
    fs::create_symlink(destination, link);
    ASSERT_EQ(::lchown(link.c_str(), 4242, 4242), 0);
  };
  const auto readData = [](const fs::path& dir) {
    BudgetData read;
    return readBudgetData(dir, read);
  };
  const auto readColours = [](const fs::path& dir) {
    ColourSettings read;
    return readColourSettings(dir, read);
  };
  const struct {
    const char* label;
    fs::path refusedLink;  // in the data directory
    std::function<void(const fs::path& dir, const fs::path& victim)> plant;
    std::function<Status(const fs::path& dir)> act;
    // The end of the expected message: a refused save adds that nothing was written, a refused
    // read adds nothing.
    const char* consequence;
  } cases[] = {
      {"BUDGDATA", "BUDGDATA", [&](const fs::path& d, const fs::path& v) { planted(d / "BUDGDATA", v); },
       [&](const fs::path& d) { return writeDataFile(d, data); }, "; nothing was written"},
      {"BUDGDATA.BAK", "BUDGDATA.BAK", [&](const fs::path& d, const fs::path& v) { planted(d / "BUDGDATA.BAK", v); },
       [&](const fs::path& d) { return writeBackupCopy(d, data, BackupTarget::BakFile); }, "; nothing was written"},
      {"B:BUDGDATA", "B/BUDGDATA",
       [&](const fs::path& d, const fs::path& v) {
         // Here the directory is real and the link lies inside it; in the drive A case below, the
         // directory itself is the planted link.
         fs::create_directory(d / "B");
         planted(d / "B" / "BUDGDATA", v);
       },
       [&](const fs::path& d) { return writeBackupCopy(d, data, BackupTarget::DriveB); }, "; nothing was written"},
      {"A:BUDGDATA", "A", [&](const fs::path& d, const fs::path& v) { planted(d / "A", v.parent_path()); },
       [&](const fs::path& d) { return writeBackupCopy(d, data, BackupTarget::DriveA); }, "; nothing was written"},
      {"CLRVALUE", "CLRVALUE", [&](const fs::path& d, const fs::path& v) { planted(d / "CLRVALUE", v); },
       [&](const fs::path& d) { return writeColourFile(d, defaultColourSettings()); }, "; nothing was written"},
      {"BUDGDATA", "hop",  // the user's own link, leading on through a planted one
       [&](const fs::path& d, const fs::path& v) {
         // BUDGDATA leads to hop and hop to the victim. The first link belongs to the user running
         // the test and may be followed, so the refusal must name hop: the owner is checked at
         // each step, not just at the first.
         planted(d / "hop", v);
         fs::create_symlink("hop", d / "BUDGDATA");
       },
       [&](const fs::path& d) { return writeDataFile(d, data); }, "; nothing was written"},
      {"BUDGDATA", "BUDGDATA", [&](const fs::path& d, const fs::path& v) { planted(d / "BUDGDATA", v); }, readData,
       ""},
      {"CLRVALUE", "CLRVALUE", [&](const fs::path& d, const fs::path& v) { planted(d / "CLRVALUE", v); }, readColours,
       ""},
  };
  for (const auto& c : cases) {
    TempDir dir, home;
    const fs::path victim = home / ".bashrc";
    spit(victim, "export PATH\n");
    c.plant(dir.path(), victim);
    EXPECT_EQ(c.act(dir.path()).message, std::string(c.label) + ": the symbolic link " +
                                             (dir.path() / c.refusedLink).string() +
                                             " is owned by uid 4242, not by you or root, so it is not followed" +
                                             c.consequence)
        << c.label;
    EXPECT_EQ(slurp(victim), "export PATH\n") << c.label;
    // Needed for the drive A case, whose link leads to the home directory itself: a save that
    // followed it would add a BUDGDATA there and leave .bashrc unchanged.
    EXPECT_EQ(namesIn(home.path()), std::vector<std::string>{".bashrc"}) << c.label;
    EXPECT_TRUE(fs::is_symlink(dir.path() / c.refusedLink)) << c.label;
  }
}

// A save killed between its temporary file and the rename leaves the
// temporary file; the next save of the same file removes it, and only it.
TEST(StrayTemporaries, TheNextSaveRemovesThoseOfItsOwnFileAlone) {
  TempDir dir;
  const std::vector<std::string> strays = {"BUDGDATA.tmpAb3XyZ", "BUDGDATA.tmp0q9ZZZ"};
  // Each name breaks the pattern in one way or another. A match has 8 + 4 + 6 = 18 characters:
  // "BUDGDATA.tmpABCDEFG" has 19, while "CLRVALUE.tmpABCDEF" has 18 but begins with another file's
  // name.
  std::vector<std::string> kept = {
      "BUDGDATA.tmp",            // no mkstemp characters
      "BUDGDATA.tmpABCDEFG",     // seven of them
      "BUDGDATA.tmpABC-EF",      // a character mkstemp never uses
      "BUDGDATA.BAK.tmpABCDEF",  // the copy's, not BUDGDATA's
      "CLRVALUE.tmpABCDEF",      // another file's
      "XBUDGDATA.tmpABCDEF",
      "notes.txt",
  };
  for (const auto& name : strays) spit(dir / name, "half a save");
  for (const auto& name : kept) spit(dir / name, "keep");
  // DIRECT, LINKED and OTHERS are six letters each, so these names do match the pattern; only the
  // checks of file type and owner can keep them.
  fs::create_directory(dir / "BUDGDATA.tmpDIRECT");  // a directory is no leftover
  fs::create_symlink("notes.txt", dir / "BUDGDATA.tmpLINKED");  // nor is a link
  kept.insert(kept.end(), {"BUDGDATA.tmpDIRECT", "BUDGDATA.tmpLINKED"});
  // Only root can give a file to another user, so without root this case is left out of both the
  // directory and the expected list.
  if (::geteuid() == 0) {
    spit(dir / "BUDGDATA.tmpOTHERS", "another user's");
    ASSERT_EQ(::chown((dir / "BUDGDATA.tmpOTHERS").c_str(), 4242, 4242), 0);
    kept.push_back("BUDGDATA.tmpOTHERS");
  }
  // The name matches fully, so it stays only because the clean-up does not enter subdirectories.
  fs::create_directory(dir / "sub");
  spit(dir / "sub" / "BUDGDATA.tmpABCDEF", "another directory's");

  ASSERT_TRUE(writeDataFile(dir.path(), dataSetWithRent()).ok);
  std::vector<std::string> expected = kept;
  // BUDGDATA is the file that the save itself has just created.
  expected.insert(expected.end(), {"BUDGDATA", "sub"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(dir.path()), expected);
  EXPECT_EQ(namesIn(dir / "sub"), std::vector<std::string>{"BUDGDATA.tmpABCDEF"});
  // Read through the link, this is notes.txt: neither the link nor the file behind it was touched.
  EXPECT_EQ(slurp(dir / "BUDGDATA.tmpLINKED"), "keep");
}

// Another program's save in progress holds its temporary file locked; the
// clean-up leaves it, and that save's rename still finds it.
TEST(StrayTemporaries, TheTemporaryOfASaveStillRunningIsLeftAlone) {
  TempDir dir;
  spit(dir / "BUDGDATA.tmpLIVE01", "a save in progress");
  spit(dir / "BUDGDATA.tmpDEAD01", "a killed save's");
  // A flock lock belongs to the open file, not to the process, so this one blocks the clean-up's
  // own open of the same file even though both happen in this process.
  const int live = ::open((dir / "BUDGDATA.tmpLIVE01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  ASSERT_TRUE(writeDataFile(dir.path(), dataSetWithRent()).ok);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"BUDGDATA", "BUDGDATA.tmpLIVE01"}));
  ::close(live);
  // Closing the descriptor released the lock, so the same file now counts as a leftover and the
  // second save removes it.
  ASSERT_TRUE(writeDataFile(dir.path(), dataSetWithRent()).ok);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BUDGDATA"});
}

// Two programs saving the same file over and over: neither save ever loses
// its temporary file to the other's clean-up.
TEST(StrayTemporaries, TwoSavesAtOnceBothSucceed) {
  TempDir dir;
  constexpr int kRounds = 300;
  const pid_t child = ::fork();
  // The child reports through its exit status alone, since a failed expectation in it would not
  // reach the parent. It leaves by _exit, so its copy of dir is not destroyed while the parent is
  // still saving there.
  if (child == 0) {
    int failures = 0;
    for (int n = 0; n < kRounds; ++n) failures += writeDataFile(dir.path(), dataSetWithRent()).ok ? 0 : 1;
    ::_exit(failures == 0 ? 0 : 1);
  }
  int failures = 0;
  std::string message;
  for (int n = 0; n < kRounds; ++n) {
    const Status status = writeDataFile(dir.path(), dataSetWithRent());
    // Keeps the message of the last failure, to be shown with the count.
    if (!status) ++failures, message = status.message;
  }
  // The child must have finished before the names are listed, or the temporary file of its running
  // save could appear among them.
  int childStatus = 0;
  ::waitpid(child, &childStatus, 0);
  EXPECT_EQ(failures, 0) << message;
  EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BUDGDATA"});
}

TEST(StrayTemporaries, ThoseBesideALinksFileGoWhenItIsSaved) {
  TempDir dir;
  fs::create_directory(dir / "media");
  fs::create_symlink("media/BUDGDATA", dir / "BUDGDATA");
  // Lies beside the real file, not beside the link, so it goes only if the clean-up works on the
  // resolved target.
  spit(dir / "media" / "BUDGDATA.tmpQWERTY", "half a save");

  ASSERT_TRUE(writeDataFile(dir.path(), dataSetWithRent()).ok);
  EXPECT_EQ(namesIn(dir / "media"), std::vector<std::string>{"BUDGDATA"});
}

}  // namespace
}  // namespace core
