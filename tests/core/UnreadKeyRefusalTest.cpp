// A document read whole is read to its last key: a key that no object looked up (misspelt,
// misplaced, or read by no one in a block of another class) is refused once the load is over,
// naming its path and line; a key the caller declares retired is let through. Keys looked up
// only to be probed count as read. Read whole, an object block names the class read there and a
// container holds an entry for every place it reads; a part read alone keeps its latitude.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "core/MemoryStorage.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"

namespace unread_key_refusal_core_test {

using persist_test::document;
using ::testing::ElementsAre;
using ::testing::Pair;

class Part : public PersistentObject {
 public:
  void persist(Persistence& p) override { p.transferReal("Width", width); }
  std::string getClassName() const override { return "Part"; }
  double width = 0.0;
};

class Holder : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferInt("Count", count);
    // A key read only while a switch is on, and one only probed for.
    p.transferBool("Switch", on);
    if (on) p.transferReal("Switched", switched);
    probed = p.isLoading() && p.holdsKey("Probed");
    p.transferObject("Part", part);
    p.transferVector("Values", values);
  }
  std::string getClassName() const override { return "Holder"; }
  int count = 0;
  bool on = false;
  double switched = 0.0;
  bool probed = false;
  Part part;
  std::vector<int> values;
};

// The refusal of the body inside the root item read whole, or "loaded".
std::string refusalOf(const std::string& body, std::function<bool(const std::string&)> retired = nullptr,
                      bool whole = true) {
  MemoryStorage storage(document("<Root Type='O' ClassName='Holder'>\r\n" + body + "</Root>\r\n"));
  Persistence persistence("Orvale", &storage, nullptr);
  Holder holder;
  try {
    persistence.openForLoad("memory");
    if (whole) persistence.readAsWholeDocument(std::move(retired));
    persistence.transferObject("Root", holder);
    persistence.close();
  } catch (const PersistenceException& e) {
    return e.what();
  }
  return "loaded";
}

TEST(UnreadKeyRefusalTest, AKeyNothingLooksUpIsRefusedAfterTheWholeLoad) {
  const struct {
    const char* name;
    const char* body;
    const char* message;
  } cases[] = {
      {"read as written", "<Count Type='I'> 3 </Count>\r\n<Part Type='O' ClassName='Part'>\r\n</Part>\r\n",
       "loaded"},
      {"a misspelt key", "<Count Type='I'> 3 </Count>\r\n<Countx Type='I'> 3 </Countx>\r\n",
       "the key Root.Countx at line 5 is not one the program reads"},
      {"a key of the part outside it", "<Width Type='R'> 3 </Width>\r\n",
       "the key Root.Width at line 4 is not one the program reads"},
      {"a misspelt key inside the part",
       "<Part Type='O' ClassName='Part'>\r\n<Widht Type='R'> 3 </Widht>\r\n</Part>\r\n",
       "the key Root.Part.Widht at line 5 is not one the program reads in the object of class \"Part\" at line 4"},
      // The block is named once, not each key inside it.
      {"a block no one reads", "<Parts Type='_' Size='1'>\r\n<_1 Type='I'> 1 </_1>\r\n</Parts>\r\n",
       "the key Root.Parts at line 4 is not one the program reads"},
      {"a key read only while its switch is on, off",
       "<Switch Type='B'> false </Switch>\r\n<Switched Type='R'> 2 </Switched>\r\n",
       "the key Root.Switched at line 5 is not one the program reads"},
      {"the same key with the switch on",
       "<Switch Type='B'> true </Switch>\r\n<Switched Type='R'> 2 </Switched>\r\n", "loaded"},
      {"a key looked up to be probed", "<Probed Type='B'> true </Probed>\r\n", "loaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(refusalOf(c.body), ::testing::StartsWith(c.message));
    // A part read alone leaves what it does not read.
    EXPECT_EQ(refusalOf(c.body, nullptr, false), "loaded");
  }
}

TEST(UnreadKeyRefusalTest, RetiredKeysAndTheirBlocksAreLetThrough) {
  const std::string body =
      "<Former Type='_' Size='1'>\r\n<_1 Type='I'> 1 </_1>\r\n</Former>\r\n<Old Type='R'> 1 </Old>\r\n"
      "<Newer Type='R'> 1 </Newer>\r\n";
  std::vector<std::string> asked;
  const auto retired = [&asked](const std::string& path) {
    asked.push_back(path);
    return path == "Root.Former" || path == "Root.Old";
  };
  EXPECT_THAT(refusalOf(body, retired), ::testing::StartsWith("the key Root.Newer at line 8 "));
  // A retired block takes its entries with it.
  EXPECT_THAT(asked, ElementsAre("Root.Former", "Root.Old", "Root.Newer"));
}

// An object that no longer reads a key its earlier versions wrote lets it stand in its own block
// (with all the key holds), and nowhere else.
class Upgraded : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    if (p.isLoading()) p.acceptUnread("Former");
    p.transferObject("Part", part);
  }
  std::string getClassName() const override { return "Upgraded"; }
  Part part;
};

TEST(UnreadKeyRefusalTest, AnObjectLetsAKeyItNoLongerReadsStandInItsOwnBlockOnly) {
  const auto read = [](const std::string& body) -> std::string {
    MemoryStorage storage(document("<Root Type='O' ClassName='Upgraded'>\r\n" + body + "</Root>\r\n"));
    Persistence persistence("Orvale", &storage, nullptr);
    Upgraded upgraded;
    try {
      persistence.openForLoad("memory");
      persistence.readAsWholeDocument();
      persistence.transferObject("Root", upgraded);
      persistence.close();
    } catch (const PersistenceException& e) {
      return e.what();
    }
    return "loaded";
  };
  const struct {
    const char* name;
    const char* body;
    const char* message;
  } cases[] = {
      {"a value", "<Former Type='R'> 1 </Former>\r\n", "loaded"},
      {"a block with its entries", "<Former Type='_' Size='1'>\r\n<_1 Type='I'> 1 </_1>\r\n</Former>\r\n",
       "loaded"},
      {"the same key inside the part, whose object lets nothing stand",
       "<Part Type='O' ClassName='Part'>\r\n<Former Type='R'> 1 </Former>\r\n</Part>\r\n",
       "the key Root.Part.Former at line 5 is not one the program reads"},
      {"another key", "<Formerly Type='R'> 1 </Formerly>\r\n",
       "the key Root.Formerly at line 4 is not one the program reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(read(c.body), ::testing::StartsWith(c.message));
  }
}

TEST(UnreadKeyRefusalTest, ReadWholeABlockNamesItsClassAndAContainerHoldsEveryPlace) {
  const struct {
    const char* name;
    const char* body;
    const char* message;
  } cases[] = {
      {"a part of another class", "<Part Type='O' ClassName='Beam'>\r\n</Part>\r\n",
       "the ClassName of Root.Part (\"Beam\") at line 4 is not the class read there (\"Part\")"},
      {"a part without a class name", "<Part Type='O'>\r\n</Part>\r\n", "loaded"},
      {"a Size one above the entries", "<Values Type='_' Size='2'>\r\n<_1 Type='I'> 1 </_1>\r\n</Values>\r\n",
       "the container Root.Values at line 4 holds 1 entry but its Size is 2"},
      {"entries named otherwise", "<Values Type='_' Size='1'>\r\n<_2 Type='I'> 1 </_2>\r\n</Values>\r\n",
       "the key Root.Values._2 at line 5 is not one the program reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(refusalOf(c.body), ::testing::StartsWith(c.message));
  }
  EXPECT_EQ(refusalOf(cases[0].body, nullptr, false), "loaded");
  EXPECT_EQ(refusalOf(cases[2].body, nullptr, false), "loaded");
}

TEST(UnreadKeyRefusalTest, TheKeysLeftUnreadAreListedInDocumentOrder) {
  MemoryStorage storage(
      document("<Root Type='O'>\r\n<Count Type='I'> 3 </Count>\r\n<A Type='I'> 1 </A>\r\n"
               "<Part Type='O'>\r\n<B Type='I'> 1 </B>\r\n</Part>\r\n</Root>\r\n"));
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForLoad("memory");
  Holder holder;
  persistence.transferObject("Root", holder);
  EXPECT_THAT(persistence.unreadKeys(), ElementsAre(Pair("Root.A", 5), Pair("Root.Part.B", 7)));
  persistence.close();
}

}  // namespace unread_key_refusal_core_test
