// The lines a document's values were read from, by the object that read each and the path inside
// its block: what lets a check made after a load send the user to the line of a refused value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "core/FieldLines.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"

namespace field_lines_test {

using namespace persist_test;

class Point : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferReal("X", x);
    p.transferString("Label", label);
  }
  std::string getClassName() const override { return "Point"; }
  double x = 0.0;
  std::string label;
};

// The object a whole document is read into: it starts the recording, as the application root does.
class Root : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    if (p.isLoading()) p.recordFieldLines(&lines);
    p.transferInt("Count", count);
    p.transferVector("Values", values);
    p.transferObject("Corner", corner);
    p.transferWord("Kind", kind, {"BOX", "SLAB"});
  }
  std::string getClassName() const override { return "Root"; }
  int count = 0;
  std::vector<double> values;
  Point corner;
  std::string kind;
  FieldLines lines;
};

TEST(FieldLines, EachValueIsFoundByItsObjectAndPath) {
  std::string values;
  for (int i = 1; i <= 10; ++i) {
    const std::string name = i < 10 ? "_0" + std::to_string(i) : "_10";
    values += "<" + name + " Type='R'> " + std::to_string(i) + " </" + name + ">\r\n";
  }
  // Line 1 is the declaration, line 2 the root element, line 3 the object.
  const std::string text = document(
      "<Root Type='O' ClassName='Root'>\r\n"     // 3
      "<Count Type='I'> 4 </Count>\r\n"          // 4
      "<Values Type='_' Size='10'>\r\n" +        // 5
      values +                                   // 6 to 15
      "</Values>\r\n"                            // 16
      "<Corner Type='O' ClassName='Point'>\r\n"  // 17
      "<X Type='R'> 2.5 </X>\r\n"                // 18
      "<Label Type='S'> \"NE\" </Label>\r\n"     // 19
      "</Corner>\r\n"                            // 20
      "<Kind Type='S'> \"SLAB\" </Kind>\r\n"     // 21
      "</Root>\r\n");
  Root root;
  test_support::loadObject(text, root);
  const struct {
    const void* object;
    const char* path;
    int line;
  } cases[] = {
      {&root, "Count", 4},
      {&root, "Values._1", 6},
      {&root, "Values._10", 15},
      // A part's values under the part and under the object around it.
      {&root.corner, "X", 18},
      {&root.corner, "Label", 19},
      {&root, "Corner.X", 18},
      {&root, "Kind", 21},
      // Nothing for what no item held.
      {&root, "Values._01", 0},
      {&root, "Values._11", 0},
      {&root.corner, "Count", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(root.lines.lineOf(c.object, c.path), c.line);
  }
  EXPECT_EQ(FieldLines::entry("Values", 9), "Values._10");
}

// A list refused entry by entry as it is read, the way the loads refuse their factors and words:
// the refusal of the first negative value, naming the entry's line as the reader asks it.
class CheckedList : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    if (p.isLoading()) p.recordFieldLines(&lines);
    p.transferVector("Values", values);
    if (!p.isLoading()) return;
    const int count = static_cast<int>(values.size());
    for (int i = 0; i < count; ++i) {
      const std::string key = "Values." + Persistence::indexedName(i + 1, count);
      asked.push_back(p.lineOf(key));
      // A line counted back from the item read last, as such a check once did: the key's own
      // line takes its place.
      if (values[static_cast<std::size_t>(i)] < 0.0) p.refuseValue(key.c_str(), "is negative", "-", "", 1);
    }
  }
  std::string getClassName() const override { return "CheckedList"; }
  std::vector<double> values;
  std::vector<int> asked;
  FieldLines lines;
};

TEST(FieldLines, ListEntriesWrittenByHandAreEachFoundAtTheLineTheyStartOn) {
  // Several entries to a line, and one entry over several lines, as a hand may set them out.
  const auto text = [](const std::string& fourth) {
    return document(
        "<Root Type='O' ClassName='CheckedList'>\r\n"                            // 3
        "<Values Type='_' Size='5'>\r\n"                                         // 4
        "<_1 Type='R'> 1 </_1> <_2 Type='R'> 2 </_2> <_3 Type='R'> 3 </_3>\r\n"  // 5
        "<_4\r\nType='R'>\r\n" +                                                 // 6, 7
        fourth +                                                                 // 8
        "\r\n</_4>\r\n"                                                          // 9
        "<_5 Type='R'> 5 </_5>\r\n"                                              // 10
        "</Values>\r\n"
        "</Root>\r\n");
  };
  CheckedList list;
  test_support::loadObject(text("4"), list);
  const struct {
    const char* path;
    int line;
  } cases[] = {{"Values._1", 5}, {"Values._2", 5}, {"Values._3", 5}, {"Values._4", 6}, {"Values._5", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(list.lines.lineOf(&list, c.path), c.line);
  }
  // Asked while the object reads itself, by the key's path in its block.
  EXPECT_EQ(list.asked, (std::vector<int>{5, 5, 5, 6, 10}));

  // A negative entry refused while the list is read, at its own line.
  const struct {
    const char* what;
    std::string text;
    const char* refusal;
  } refused[] = {
      {"the entry over several lines", text("-4"), "the value of Values._4 is negative (-) at line 6"},
      {"the second of three on a line",
       [&text] {
         std::string spoilt = text("4");
         spoilt.replace(spoilt.find("> 2 <"), 5, "> -2 <");
         return spoilt;
       }(),
       "the value of Values._2 is negative (-) at line 5"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    CheckedList spoilt;
    try {
      test_support::loadObject(c.text, spoilt);
      ADD_FAILURE() << "the negative entry was read";
    } catch (const PersistenceException& e) {
      EXPECT_EQ(std::string(e.what()), c.refusal);
    }
  }
}

}  // namespace field_lines_test
