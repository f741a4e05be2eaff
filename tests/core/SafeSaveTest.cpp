#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/FilePersistence.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/SafeFileWriter.h"
#include "core/XMLFilePersistence.h"
#include "support/TempFiles.h"

namespace fs = std::filesystem;

namespace {

// A document of many small items, so that its text outgrows any write buffer when asked.
class Sheet : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferString("Title", title);
    p.transferIntList("Cells", cells);
  }
  std::string getClassName() const override { return "Sheet"; }
  std::string title = "sheet";
  std::vector<int> cells;
};

// The write seams: a disk that fills after a number of bytes, and a counter of system writes.
std::size_t bytesBeforeFull = 0;
int systemWrites = 0;

ssize_t fillingWrite(int fd, const void* data, std::size_t size) {
  ++systemWrites;
  if (size > bytesBeforeFull) {
    // A real disk takes what still fits, then refuses.
    if (bytesBeforeFull > 0) {
      const ssize_t written = ::write(fd, data, bytesBeforeFull);
      bytesBeforeFull = 0;
      return written;
    }
    errno = ENOSPC;
    return -1;
  }
  bytesBeforeFull -= size;
  return ::write(fd, data, size);
}

ssize_t countingWrite(int fd, const void* data, std::size_t size) {
  ++systemWrites;
  return ::write(fd, data, size);
}

class SafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("orvale-safesave-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    doc_ = (dir_ / "doc.orv").string();
    temporary_ = doc_ + ".saving";
    systemWrites = 0;
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string contents(const std::string& file) { return test_support::readText(file); }
  static void writeFile(const std::string& file, const std::string& text) {
    test_support::writeText(file, text);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  static struct stat statOf(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st;
  }

  // Saves the sheet; the error text, or "" on success.
  static std::string save(Sheet& sheet, const std::string& file,
                          FileWriteBuffer::WriteFunction write = nullptr) {
    try {
      XMLFilePersistence storage;
      if (write) storage.setWriteFunction(write);
      Persistence persistence("Orvale", &storage, nullptr);
      persistence.openForSave(file);
      persistence.transferObject("Sheet", sheet);
      persistence.close();
    } catch (const PersistenceException& e) {
      return e.what();
    }
    return "";
  }

  fs::path dir_;
  std::string doc_;
  std::string temporary_;
};

TEST_F(SafeSaveTest, TheDocumentKeepsItsMode) {
  for (const mode_t mode : {0600, 0640, 0664, 0644, 0660, 0604}) {
    SCOPED_TRACE(std::to_string(mode));
    writeFile(doc_, "previous");
    ASSERT_EQ(::chmod(doc_.c_str(), mode), 0);
    Sheet sheet;
    EXPECT_EQ(save(sheet, doc_), "");
    EXPECT_EQ(statOf(doc_).st_mode & 07777, mode);
    EXPECT_THAT(contents(doc_), ::testing::HasSubstr("<Title Type='S'> \"sheet\" </Title>"));
    EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv"));
  }
  // A new document gets the mode of any new file.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  fs::remove(doc_);
  Sheet sheet;
  EXPECT_EQ(save(sheet, doc_), "");
  EXPECT_EQ(statOf(doc_).st_mode & 07777, 0666 & ~mask);
}

TEST_F(SafeSaveTest, TheDocumentKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file away";
  writeFile(doc_, "previous");
  ASSERT_EQ(::chown(doc_.c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(doc_.c_str(), 0640), 0);
  Sheet sheet;
  EXPECT_EQ(save(sheet, doc_), "");
  const struct stat st = statOf(doc_);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// What the user keeps at "<document>.saving" (the old temporary name) is theirs: a file, a
// link or a folder there is neither removed, nor followed, nor in the save's way.
TEST_F(SafeSaveTest, WhatLiesAtTheOldTemporaryNameIsLeftAloneAndNeverFollowed) {
  const std::string elsewhere = (dir_ / "elsewhere.txt").string();
  const std::string victim = (dir_ / "victim.txt").string();
  writeFile(victim, "victim");
  const struct {
    const char* what;
    std::function<void()> make;
    std::function<void()> check;
  } cases[] = {
      {"a link to a missing file", [&] { fs::create_symlink(elsewhere, temporary_); },
       [&] { EXPECT_EQ(fs::read_symlink(temporary_), elsewhere); }},
      {"a link to a file", [&] { fs::create_symlink(victim, temporary_); },
       [&] { EXPECT_EQ(fs::read_symlink(temporary_), victim); }},
      {"the user's own file", [&] { writeFile(temporary_, "mine"); }, [&] { EXPECT_EQ(contents(temporary_), "mine"); }},
      {"a folder", [&] { fs::create_directories(temporary_ + "/inside"); },
       [&] { EXPECT_TRUE(fs::is_directory(temporary_ + "/inside")); }},
  };
  for (const bool first : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (first ? ", a first save" : ""));
      fs::remove_all(doc_);
      if (!first) writeFile(doc_, "previous");
      c.make();
      Sheet sheet;
      EXPECT_EQ(save(sheet, doc_), "");
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(doc_))) << "the document is a plain file";
      EXPECT_THAT(contents(doc_), ::testing::HasSubstr("sheet"));
      c.check();
      EXPECT_FALSE(fs::exists(elsewhere)) << "nothing was written where the link pointed";
      EXPECT_EQ(contents(victim), "victim");
      EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv", "doc.orv.saving", "victim.txt"));
      fs::remove_all(temporary_);
    }
}

TEST_F(SafeSaveTest, KilledOrFailedSavesLeaveNoTemporaryFile) {
  writeFile(doc_, "previous");
  for (int kill = 0; kill < 3; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Halfway through a save, the process ends without any clean-up.
      FilePersistence storage;
      storage.openWrite(doc_);
      storage.getOutputStream() << std::string(200000, 'x');
      storage.getOutputStream().flush();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The temporary file had no name (this file system has nameless files).
    EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv"));
    EXPECT_EQ(contents(doc_), "previous");
  }
  Sheet sheet;
  EXPECT_EQ(save(sheet, doc_), "");
  EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv"));
  EXPECT_THAT(contents(doc_), ::testing::HasSubstr("sheet"));

  Sheet failing;
  bytesBeforeFull = 10;
  EXPECT_NE(save(failing, doc_, fillingWrite), "");
  EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv"));
  EXPECT_THAT(contents(doc_), ::testing::HasSubstr("sheet"));
}

// Without nameless files the temporary file takes a random name beside the target, made
// exclusively: the user's own "<document>.saving" is kept, two writes of one target never share
// a file, and an abandoned write removes its own file only.
TEST_F(SafeSaveTest, WithoutNamelessFilesTheTemporaryNameIsRandomAndOnlyItsOwnFileIsRemoved) {
  writeFile(doc_, "previous");
  writeFile(temporary_, "mine");
  SafeFileWriter first;
  SafeFileWriter second;
  first.setNamelessFiles(false);
  second.setNamelessFiles(false);
  ASSERT_EQ(first.open(doc_), 0);
  ASSERT_EQ(second.open(doc_), 0);
  first.stream() << "first";
  second.stream() << "second";
  const std::vector<std::string> during = names();
  ASSERT_EQ(during.size(), 4u) << ::testing::PrintToString(during);
  for (const std::string& name : during) {
    if (name != "doc.orv" && name != "doc.orv.saving") {
      EXPECT_THAT(name, ::testing::MatchesRegex("doc\\.orv\\.saving-[0-9a-f]{16}"));
    }
  }
  second.abandon();
  EXPECT_EQ(names().size(), 3u);
  EXPECT_EQ(first.commit(), 0);
  EXPECT_EQ(contents(doc_), "first");
  EXPECT_EQ(contents(temporary_), "mine");
  EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv", "doc.orv.saving"));
}

// A name as long as the file system takes (255 bytes) leaves no room for the temporary name's
// suffix: the temporary name borrows a shorter stem, cut between characters, so the write still
// goes through, with or without nameless files.
TEST_F(SafeSaveTest, ADocumentWithTheLongestNameTheFileSystemTakesIsSaved) {
  const long nameMax = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 24);
  const std::size_t longest = static_cast<std::size_t>(nameMax);
  std::string accented;  // two-byte characters, so that a cut by bytes alone would split one
  while (accented.size() + 2 + 4 <= longest) accented += "\xC3\xA9";
  for (const std::string& name : {std::string(longest - 4, 'd') + ".orv", "x" + accented + ".orv",
                                  std::string(longest - 24 - 4, 'b') + ".orv"}) {
    SCOPED_TRACE(name.size());
    ASSERT_LE(name.size(), longest);
    const std::string file = (dir_ / name).string();
    Sheet sheet;
    EXPECT_EQ(save(sheet, file), "");
    EXPECT_THAT(contents(file), ::testing::HasSubstr("sheet"));
    EXPECT_THAT(names(), ::testing::ElementsAre(name));
    for (const bool nameless : {true, false}) {
      SafeFileWriter writer;
      writer.setNamelessFiles(nameless);
      ASSERT_EQ(writer.open(file), 0);
      writer.stream() << "again";
      for (const std::string& found : names()) {
        if (found == name) continue;
        EXPECT_LE(found.size(), longest);
        EXPECT_THAT(found, ::testing::MatchesRegex(".*\\.saving-[0-9a-f]{16}"));
        // Whole characters only: the stem is the start of the name up to a character's end.
        const std::string stem = found.substr(0, found.size() - 24);
        EXPECT_EQ(name.compare(0, stem.size(), stem), 0);
        EXPECT_NE(static_cast<unsigned char>(name[stem.size()]) & 0xC0, 0x80);
      }
      EXPECT_EQ(writer.commit(), 0);
      EXPECT_EQ(contents(file), "again");
      EXPECT_THAT(names(), ::testing::ElementsAre(name));
    }
    fs::remove(file);
  }
}

TEST_F(SafeSaveTest, AFullDiskNamesTheReasonAndKeepsTheDocument) {
  struct Case {
    const char* what;
    int cells;
    std::size_t room;
    const char* message;
  };
  const Case cases[] = {
      // The text fits the write buffer, which the end of the document writes out.
      {"small", 10, 100, "problems formatting data: No space left on device"},
      {"nothing fits", 10, 0, "problems formatting data: No space left on device"},
      // The text outgrows the buffer: the disk refuses while the document is written.
      {"large", 50000, 100000, "problems formatting data: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(doc_, "previous");
    Sheet sheet;
    sheet.cells.assign(static_cast<std::size_t>(c.cells), 7);
    bytesBeforeFull = c.room;
    EXPECT_EQ(save(sheet, doc_, fillingWrite), c.message);
    EXPECT_EQ(contents(doc_), "previous");
    EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv"));
  }

  // The plain text form leaves a write failure to the storage's close.
  for (const int cells : {10, 50000}) {
    SCOPED_TRACE(cells);
    writeFile(doc_, "previous");
    Sheet sheet;
    sheet.cells.assign(static_cast<std::size_t>(cells), 7);
    bytesBeforeFull = 100;
    FilePersistence plain;
    plain.setWriteFunction(fillingWrite);
    Persistence persistence("Orvale", &plain, nullptr);
    persistence.openForSave(doc_);
    persistence.transferObject("Sheet", sheet);
    try {
      persistence.close();
      ADD_FAILURE() << "the save succeeded";
    } catch (const PersistenceException& e) {
      EXPECT_STREQ(e.what(), "can't close file: No space left on device");
    }
    EXPECT_EQ(contents(doc_), "previous");
    EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv"));
  }

  // What is still buffered when the storage closes meets the full disk there.
  writeFile(doc_, "previous");
  FilePersistence storage;
  storage.setWriteFunction(fillingWrite);
  bytesBeforeFull = 3;
  storage.openWrite(doc_);
  storage.getOutputStream() << "new document";
  try {
    storage.close();
    ADD_FAILURE() << "the close succeeded";
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "can't close file: No space left on device");
  }
  EXPECT_EQ(contents(doc_), "previous");
  EXPECT_THAT(names(), ::testing::ElementsAre("doc.orv"));
}

TEST_F(SafeSaveTest, TheFileIsWrittenInBlocksNotPerItem) {
  Sheet sheet;
  sheet.cells.assign(20000, 12345);
  EXPECT_EQ(save(sheet, doc_, countingWrite), "");
  const std::size_t size = fs::file_size(doc_);
  ASSERT_GT(size, 20000u * 20);
  // One write per item would be 20000; blocks of tens of kilobytes need a few dozen.
  EXPECT_LE(systemWrites, static_cast<int>(size / 16384 + 2)) << size;
}

}  // namespace
