// The lines a document's values were read from, by the object that read each and the path inside
// its block: what lets a check made after a load send the user to the line of a refused value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "core/FieldLines.h"
#include "core/Persistence.h"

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

}  // namespace field_lines_test
