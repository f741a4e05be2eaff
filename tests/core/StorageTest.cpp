/*
 * Saves and loads small documents through real files, in a folder that is made new for each test.
 * A save runs from Persistence through the object's persist method into an XMLFilePersistence or
 * FilePersistence, in the order open, transfer, close, and the write is complete only after the
 * close. The tests then look at the text of the file, the number of entries in the folder and the
 * message of the PersistenceException. A save that fails must leave the earlier document as it was
 * and no temporary file beside it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "PersistTestSupport.h"
#include "core/AppObject.h"
#include "core/FilePersistence.h"
#include "core/PersistenceException.h"
#include "core/XMLFilePersistence.h"
#include "support/TempFiles.h"

namespace storage_test {

namespace fs = std::filesystem;
using namespace persist_test;

namespace {

// A document object with one pointer field. The link is not owned: no destructor deletes it, and
// clone copies the pointer, not the Part.
class Named : public AppObject {
 public:
  void persist(Persistence& p) override {
    AppObject::persist(p);
    p.transferPointer("Link", link);
    // Thrown after the base class's fields and the link have been transferred, so the save breaks
    // off with the root object begun and not ended.
    if (failInPersist) throw PersistenceException("stopped halfway");
  }
  std::string getClassName() const override { return "Named"; }
  CloneableObject* clone() const override { return new Named(*this); }
  Part* link = nullptr;
  bool failInPersist = false;
};

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture that run at the same time in
    // separate processes do not share a folder. It is removed first because a run that was stopped
    // may have left one.
    dir_ = fs::temp_directory_path() /
           ("orvale-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& file) { return test_support::readText(file); }
  static void writeFile(const std::string& file, const std::string& text) {
    test_support::writeText(file, text);
  }
  // Counts the direct entries, folders included but not what is in them, so a temporary file left
  // beside a document raises the number.
  std::size_t fileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  // Gives the text of a PersistenceException, or "no error" when the action returns. An exception
  // of another type passes through and fails the test.
  static std::string messageOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const PersistenceException& e) {
      return e.what();
    }
    return "no error";
  }

  // When a transfer throws, the close is not reached. The locals are then destroyed in reverse
  // order, the Persistence before the storage it was given.
  void save(Named& object, const std::string& file) {
    XMLFilePersistence storage;
    Persistence persistence("Orvale", &storage, nullptr);
    persistence.openForSave(file);
    persistence.transferObject("Root", object);
    persistence.close();
  }

  fs::path dir_;
};

}  // namespace

TEST_F(StorageTest, OpeningFailures) {
  FilePersistence storage;
  const std::string missing = path("no/such/x.orv");
  EXPECT_EQ(messageOf([&] { storage.openRead(path("absent.orv")); }), "can't open " + path("absent.orv"));
  EXPECT_EQ(messageOf([&] { storage.openRead(""); }), "missing file name");
  EXPECT_EQ(messageOf([&] { storage.openWrite(""); }), "missing file name");
  EXPECT_EQ(messageOf([&] { storage.openWrite(missing); }), "can't create file");
  fs::create_directory(path("folder.orv"));
  EXPECT_EQ(messageOf([&] { storage.openRead(path("folder.orv")); }),
            "can't open " + path("folder.orv") + ": it is a folder, not a file");

  writeFile(path("a.orv"), "x");
  // The storage stays open from here, so a second openRead is refused even for the same file. A
  // close works after that refusal, and once more when nothing is open.
  storage.openRead(path("a.orv"));
  EXPECT_EQ(messageOf([&] { storage.openRead(path("a.orv")); }), "can't open " + path("a.orv"));
  EXPECT_NO_THROW(storage.close());
  EXPECT_NO_THROW(storage.close());
}

TEST_F(StorageTest, ADocumentThatIsNoRegularFileIsRefusedBeforeItIsRead) {
  // Opening a pipe for reading would wait for a writer, and /dev/zero never ends.
  ASSERT_EQ(::mkfifo(path("pipe.orv").c_str(), 0600), 0);
  // The kind of file decides, not whether reading it would hang: /dev/null ends at once and is
  // refused as well.
  for (const std::string& file : {path("pipe.orv"), std::string("/dev/zero"), std::string("/dev/null")}) {
    XMLFilePersistence storage;
    EXPECT_EQ(messageOf([&] { storage.openRead(file); }), "can't open " + file + ": it is not a regular file");
  }
  // A link to a document is read as the document.
  Named original;
  original.setName("linked");
  save(original, path("doc.orv"));
  fs::create_symlink(path("doc.orv"), path("link.orv"));
  XMLFilePersistence storage;
  EXPECT_NO_THROW(storage.openRead(path("link.orv")));
  storage.close();
}

TEST_F(StorageTest, SaveAndLoadThroughFiles) {
  Named original;
  original.setName("Bridge \xC2\xB0 1");
  const std::string file = path("doc.orv");
  save(original, file);
  EXPECT_EQ(fileCount(), 1u) << "no temporary file is left behind";
  const std::string text = contents(file);
  // The first line feed must stand one place behind the first CR LF, so it has a carriage return
  // in front. A text without line ends fails too: npos is compared with npos + 1, which is 0.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end with CR LF";
  EXPECT_THAT(text, ::testing::HasSubstr("<Name Type='S'> \"Bridge \xC2\xB0 1\" </Name>"));

  Named loaded;
  XMLFilePersistence storage;
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForLoad(file);
  persistence.transferObject("Root", loaded);
  persistence.close();
  EXPECT_EQ(loaded.getName(), "Bridge \xC2\xB0 1");

  // An older document written in Windows-1252 with LF line ends.
  writeFile(file,
            "<?xml version='1.0' standalone='yes'?>\n<Orvale>\n<Root Type='O'>\n"
            "<Name Type='S'> \"90\xB0\" </Name>\n<Link Type='@'> 00000000 </Link>\n</Root>\n</Orvale>\n");
  XMLFilePersistence oldStorage;
  Persistence old("Orvale", &oldStorage, nullptr);
  old.openForLoad(file);
  old.transferObject("Root", loaded);
  old.close();
  // The single byte B0 cannot stand alone in UTF-8 and is loaded as the pair C2 B0. The object is
  // the one loaded before, so its earlier name is replaced.
  EXPECT_EQ(loaded.getName(), "90\xC2\xB0");
}

TEST_F(StorageTest, FailedSaveLeavesThePreviousDocument) {
  const std::string file = path("doc.orv");
  writeFile(file, "previous");

  // A reference to an object that is never stored.
  Part stranger;
  Named dangling;
  dangling.link = &stranger;
  EXPECT_THAT(messageOf([&] { save(dangling, file); }),
              ::testing::StartsWith("the object that Link of Named refers to is no longer in the document"));
  EXPECT_EQ(contents(file), "previous");
  EXPECT_EQ(fileCount(), 1u);

  // A failure in the middle of the transfers: the save is abandoned with its storage.
  Named failing;
  failing.failInPersist = true;
  EXPECT_EQ(messageOf([&] { save(failing, file); }), "stopped halfway");
  EXPECT_EQ(contents(file), "previous");
  EXPECT_EQ(fileCount(), 1u);

  // The target is a folder: refused when the write opens, as a direct write would be.
  const std::string folder = path("folder.orv");
  fs::create_directory(folder);
  // With an entry inside, a plain remove could not take the folder away to make room for a file.
  fs::create_directory(folder + "/inside");
  Named fine;
  EXPECT_EQ(messageOf([&] { save(fine, folder); }), "can't create file");
  EXPECT_TRUE(fs::is_directory(folder));
  // The two are doc.orv and folder.orv; the folder inside the second is not counted.
  EXPECT_EQ(fileCount(), 2u);

  // The target cannot be replaced when the write completes (it became a folder meanwhile).
  const std::string late = path("late.orv");
  EXPECT_EQ(messageOf([&] {
              XMLFilePersistence storage;
              Persistence persistence("Orvale", &storage, nullptr);
              persistence.openForSave(late);
              persistence.transferObject("Root", fine);
              // Making a folder here works only because the open write has put nothing at the
              // target path yet. The conflict therefore shows up in close, not in openForSave.
              fs::create_directory(late);
              fs::create_directory(late + "/inside");
              persistence.close();
            }),
            "can't close file: Is a directory");
  EXPECT_TRUE(fs::is_directory(late));
  EXPECT_EQ(fileCount(), 3u) << "no temporary file is left behind";
}

TEST_F(StorageTest, RefusedSecondOpenKeepsTheTargetOfTheWrite) {
  const std::string first = path("first.orv");
  const std::string second = path("second.orv");
  writeFile(second, "untouched");
  FilePersistence storage;
  storage.openWrite(first);
  storage.getOutputStream() << "first document";
  // The storage is still writing the first file. If the refused call changed the target all the
  // same, close would put "first document" into second.orv.
  EXPECT_EQ(messageOf([&] { storage.openWrite(second); }), "can't create file");
  storage.close();
  EXPECT_EQ(contents(first), "first document");
  EXPECT_EQ(contents(second), "untouched");
}

TEST_F(StorageTest, SavingThroughALinkReplacesTheLinkedDocument) {
  fs::create_directory(path("real"));
  const std::string real = path("real/doc.orv");
  const std::string link = path("link.orv");
  writeFile(real, "previous");
  fs::create_symlink(real, link);
  Named object;
  object.setName("through the link");
  save(object, link);
  // Replacing the path as given would turn the link into a plain file and leave the real document
  // with its old text.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_THAT(contents(real), ::testing::HasSubstr("through the link"));
  EXPECT_EQ(fileCount(), 2u) << "no temporary file is left behind";
  // A temporary file could also lie beside the linked document, so that folder is counted by
  // itself; the two entries above are the link and the folder "real".
  EXPECT_EQ(std::distance(fs::directory_iterator(path("real")), fs::directory_iterator()), 1);
}

TEST_F(StorageTest, WriteProtectedDocumentIsNotReplaced) {
  const std::string file = path("protected.orv");
  writeFile(file, "previous");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Opening for reading and writing together does not truncate, so this asks for the permission
  // without touching the text. It succeeds for root, whom the permission bits do not stop.
  if (std::fstream(file, std::ios::in | std::ios::out).is_open()) {
    fs::permissions(file, fs::perms::owner_all);
    GTEST_SKIP() << "this user may write protected files";
  }
  Named object;
  // Renaming a new file over an old one needs write permission for the folder only, so the
  // protection of the document itself has to be respected separately.
  EXPECT_EQ(messageOf([&] { save(object, file); }), "can't create file");
  EXPECT_EQ(contents(file), "previous");
  EXPECT_EQ(fileCount(), 1u);
  fs::permissions(file, fs::perms::owner_all);
}

TEST_F(StorageTest, FailedLoadReportsAndClosesTheFile) {
  const std::string file = path("doc.orv");
  writeFile(file, "<Other/>");
  XMLFilePersistence storage;
  Persistence persistence("Orvale", &storage, nullptr);
  EXPECT_EQ(messageOf([&] { persistence.openForLoad(file); }), "Application mismatch (line 1)");
  // The storage is free for the next document.
  writeFile(file, "<Orvale/>");
  // No close comes between the failed load and this one. An open storage refuses a second
  // openRead, so the failure itself must have closed the file.
  EXPECT_NO_THROW(persistence.openForLoad(file));
  EXPECT_NO_THROW(persistence.close());
}

TEST_F(StorageTest, PlainTextStorageIsTheDefault) {
  const std::string file = path("plain.txt");
  Named original;
  // The blank matters in plain text: a reader that stopped at the first blank would return "two".
  original.setName("two words");
  {
    FilePersistence storage;
    Persistence persistence("Orvale", &storage, nullptr);
    persistence.openForSave(file);
    persistence.transferObject("Root", original);
    persistence.close();
  }
  EXPECT_THAT(contents(file),
              ::testing::StartsWith("Orvale PersistenceAppVersion=0 PersistenceLibVersion=3\r\n"));
  Named loaded;
  FilePersistence storage;
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForLoad(file);
  persistence.transferObject("Root", loaded);
  persistence.close();
  EXPECT_EQ(loaded.getName(), "two words");
}

}  // namespace storage_test
