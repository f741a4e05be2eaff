// The reader takes a document as written: a container holds exactly the entries its size says, a
// key stands once in its block, a character field holds one character and a letter field one of
// its letters. Anything else is refused, naming what and where, never read in part.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"

namespace document_read_exact_test {

using persist_test::document;
using test_support::loadObject;

class Record : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferInt("Count", count);
    p.transferChar("Mark", mark);
    p.transferLetter("Side", side, "NS");
    p.transferVector("Values", values);
    p.transferRealArray("Pair", pair);
  }
  std::string getClassName() const override { return "Record"; }

  int count = 0;
  char mark = 'a';
  char side = 'N';
  std::vector<int> values;
  double pair[2] = {0.0, 0.0};
};

// The message of the refusal of the body inside the root item, or "loaded".
std::string refusalOf(const std::string& body) {
  Record record;
  try {
    loadObject(document("<Root Type='O'>\r\n" + body + "</Root>\r\n"), record);
  } catch (const PersistenceException& e) {
    return e.what();
  }
  return "loaded";
}

TEST(DocumentReadExactTest, AContainerHoldsExactlyTheEntriesItsSizeSays) {
  const struct {
    const char* name;
    std::string body;
    const char* message;
  } cases[] = {
      {"one entry past the size",
       "<Values Type='_' Size='1'>\r\n<_1 Type='I'> 5 </_1>\r\n<_2 Type='I'> 6 </_2>\r\n</Values>\r\n",
       "the container Root.Values at line 4 holds 2 entries but its Size is 1"},
      {"an entry of another name",
       "<Values Type='_' Size='1'>\r\n<_1 Type='I'> 5 </_1>\r\n<Extra Type='I'> 6 </Extra>\r\n</Values>\r\n",
       "the container Root.Values at line 4 holds 2 entries but its Size is 1"},
      {"an empty container with an entry",
       "<Values Type='_' Size='0'>\r\n<_1 Type='I'> 5 </_1>\r\n</Values>\r\n",
       "the container Root.Values at line 4 holds 1 entry but its Size is 0"},
      {"a fixed array longer than it takes",
       "<Pair Type='_' Size='3'>\r\n<_1 Type='R'> 1 </_1>\r\n<_2 Type='R'> 2 </_2>\r\n<_3 Type='R'> 3 </_3>\r\n"
       "</Pair>\r\n",
       "the container Root.Pair at line 4 holds 3 entries but takes at most 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusalOf(c.body), c.message);
  }
  // As written; a fixed array shorter than it takes fills what it holds.
  Record record;
  loadObject(
      document("<Root Type='O'>\r\n<Values Type='_' Size='2'>\r\n<_1 Type='I'> 5 </_1>\r\n"
               "<_2 Type='I'> 6 </_2>\r\n</Values>\r\n<Pair Type='_' Size='1'>\r\n<_1 Type='R'> 7 </_1>\r\n"
               "</Pair>\r\n</Root>\r\n"),
      record);
  EXPECT_EQ(record.values, (std::vector<int>{5, 6}));
  EXPECT_EQ(record.pair[0], 7.0);
  EXPECT_EQ(record.pair[1], 0.0);
  // A Size past what a fixed array takes drops nothing while the entries fit.
  Record claimed;
  loadObject(document("<Root Type='O'>\r\n<Pair Type='_' Size='3'>\r\n<_1 Type='R'> 7 </_1>\r\n"
                      "<_2 Type='R'> 8 </_2>\r\n</Pair>\r\n</Root>\r\n"),
             claimed);
  EXPECT_EQ(claimed.pair[0], 7.0);
  EXPECT_EQ(claimed.pair[1], 8.0);
}

TEST(DocumentReadExactTest, AKeyGivenTwiceInItsBlockIsRefusedWithBothLines) {
  EXPECT_EQ(refusalOf("<Count Type='I'> 3 </Count>\r\n<Count Type='I'> 4 </Count>\r\n"),
            "the key Root.Count is given twice, at line 4 and at line 5");
  // The second one is refused whatever it holds, and inside a container too.
  EXPECT_EQ(
      refusalOf(
          "<Count Type='I'> 3 </Count>\r\n<Mark Type='C'> b </Mark>\r\n<Count Type='I'> abc </Count>\r\n"),
      "the key Root.Count is given twice, at line 4 and at line 6");
  EXPECT_EQ(
      refusalOf(
          "<Values Type='_' Size='2'>\r\n<_1 Type='I'> 5 </_1>\r\n<_1 Type='I'> 6 </_1>\r\n</Values>\r\n"),
      "the key Root.Values._1 is given twice, at line 5 and at line 6");
  // One name in two blocks is two keys.
  Record record;
  loadObject(document("<Root Type='O'>\r\n<Count Type='I'> 3 </Count>\r\n<Values Type='_' Size='1'>\r\n"
                      "<_1 Type='I'> 5 </_1>\r\n</Values>\r\n</Root>\r\n<Count Type='I'> 9 </Count>\r\n"),
             record);
  EXPECT_EQ(record.count, 3);
}

TEST(DocumentReadExactTest, ACharacterFieldHoldsOneCharacterAndALetterFieldOneOfItsLetters) {
  const struct {
    std::string body;
    std::string message;
  } refused[] = {
      {"<Mark Type='C'> bc </Mark>\r\n", "the value of Mark is not one character (bc) at line 4"},
      {"<Mark Type='C'> 0.5 </Mark>\r\n", "the value of Mark is not one character (0.5) at line 4"},
      {"<Mark Type='C'> \\x41B </Mark>\r\n", "the value of Mark is not one character (\\x41B) at line 4"},
      {"<Side Type='C'> South </Side>\r\n",
       "the value of Side is not a known word (\"South\") at line 4; the words known are \"N\", \"S\""},
      {"<Side Type='C'> N S </Side>\r\n",
       "the value of Side is not a known word (\"N S\") at line 4; the words known are \"N\", \"S\""},
      {"<Side Type='C'> n </Side>\r\n",
       "the value of Side is not a known word (\"n\") at line 4; the words known are \"N\", \"S\""},
      {"<Side Type='C'/>\r\n",
       "the value of Side is not a known word (\"\") at line 4; the words known are \"N\", \"S\""},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(refusalOf(c.body), c.message);
  }
  // One character, blanks around it allowed, in any of the forms the writer has used.
  const struct {
    std::string text;
    char mark;
  } read[] = {{"b", 'b'}, {"\\x20", ' '}, {"\\x41", 'A'}, {"\xC3\xA9", '\xE9'}, {"\\", '\\'}};
  for (const auto& c : read) {
    SCOPED_TRACE(c.text);
    Record record;
    loadObject(document("<Root Type='O'>\r\n<Mark Type='C'> " + c.text +
                        " </Mark>\r\n<Side Type='C'>  S\t</Side>\r\n"
                        "</Root>\r\n"),
               record);
    EXPECT_EQ(record.mark, c.mark);
    EXPECT_EQ(record.side, 'S');
  }
}

}  // namespace document_read_exact_test
