// A reference a document read whole lacks is most often misspelt, or the key before it that would
// have made it unneeded is: the refusal names the block and its line, as it always did, and the
// key of that block nothing read, with its line. Keys declared retired, and keys of other blocks,
// are not taken for it. A part read alone is refused at once, as before.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PersistTestSupport.h"
#include "core/MemoryStorage.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"

namespace missing_reference_refusal_test {

using persist_test::document;

class Target : public PersistentObject {
 public:
  void persist(Persistence& p) override { p.transferReal("Width", width); }
  std::string getClassName() const override { return "Target"; }
  double width = 0.0;
};

// Like a vehicle entry: a standard name, or else a reference to an object of the document.
class Entry : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferObject("Own", own, true);
    p.transferString("Standard", standard);
    if (standard.empty()) p.transferReference("Partner", partner);
    p.transferBool("Flag", flag);
  }
  std::string getClassName() const override { return "Entry"; }
  Target own;
  std::string standard;
  Target* partner = nullptr;
  bool flag = false;
};

const std::string kOwn =
    "<Own Type='O' ID='00000001' ClassName='Target'>\r\n<Width Type='R'> 2 </Width>\r\n</Own>\r\n";

// The refusal of the entry's body read whole (or alone), or "loaded".
std::string refusalOf(const std::string& body, std::function<bool(const std::string&)> retired = nullptr,
                      bool whole = true) {
  MemoryStorage storage(document("<Root Type='O' ClassName='Entry'>\r\n" + body + "</Root>\r\n"));
  Persistence persistence("Orvale", &storage, nullptr);
  Entry entry;
  try {
    persistence.openForLoad("memory");
    if (whole) persistence.readAsWholeDocument(std::move(retired));
    persistence.transferObject("Root", entry);
    persistence.close();
  } catch (const PersistenceException& e) {
    return e.what();
  }
  return "loaded";
}

TEST(MissingReferenceRefusalTest, NamesTheKeyOfTheBlockNothingRead) {
  const std::string missing = "'Partner' not found in Root at line 3";
  const auto naming = [&](const std::string& key, int line) {
    return missing + ", which holds the key " + key + " at line " + std::to_string(line) +
           " that the program does not read (misspelt, or in the wrong place)";
  };
  const struct {
    const char* name;
    std::string body;
    std::string message;
  } cases[] = {
      {"the reference itself misspelt", kOwn + "<Partnerx Type='@'> 00000001 </Partnerx>\r\n",
       naming("Partnerx", 7)},
      // The name that makes the reference unneeded is the key to mend, though it comes first.
      {"the key before it misspelt",
       kOwn + "<Standardx Type='S'> \"HS 20\" </Standardx>\r\n<Flag Type='B'> true </Flag>\r\n",
       naming("Standardx", 7)},
      // Keys read after the reference was looked for are no candidates once the load is over.
      {"both missing", kOwn + "<Flag Type='B'> true </Flag>\r\n", missing},
      {"a key unread inside another block",
       "<Own Type='O' ID='00000001' ClassName='Target'>\r\n<Widthx Type='R'> 2 </Widthx>\r\n</Own>\r\n",
       missing},
      {"read as written", kOwn + "<Partner Type='@'> 00000001 </Partner>\r\n", "loaded"},
      {"a standard name instead", kOwn + "<Standard Type='S'> \"HS 20\" </Standard>\r\n", "loaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusalOf(c.body), c.message);
  }
}

TEST(MissingReferenceRefusalTest, RetiredKeysAndPartsReadAloneAreRefusedAsBefore) {
  const std::string body = kOwn + "<Partnerx Type='@'> 00000001 </Partnerx>\r\n";
  const auto retired = [](const std::string& path) { return path == "Root.Partnerx"; };
  EXPECT_EQ(refusalOf(body, retired), "'Partner' not found in Root at line 3");
  EXPECT_EQ(refusalOf(body, nullptr, false), "'Partner' not found in Root at line 3");
}

// The refusal is the one a caller catches for a missing item, naming the item.
TEST(MissingReferenceRefusalTest, IsAnItemNotFound) {
  MemoryStorage storage(document("<Root Type='O' ClassName='Entry'>\r\n" + kOwn + "</Root>\r\n"));
  Persistence persistence("Orvale", &storage, nullptr);
  Entry entry;
  persistence.openForLoad("memory");
  persistence.readAsWholeDocument();
  persistence.transferObject("Root", entry);
  try {
    persistence.close();
    FAIL() << "loaded";
  } catch (const PersistentItemNotFoundException& e) {
    EXPECT_EQ(e.getItemName(), "Partner");
  }
}

}  // namespace missing_reference_refusal_test
