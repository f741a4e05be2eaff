/*
 * Saves an object holding a 2-D and a 3-D point to memory storage, inspects the stored text and
 * loads it back. Saving and loading go through the same persist method, so one list of names
 * serves both directions. The tests check the order and names of the coordinate items, an exact
 * round trip, and that non-numeric text makes the load throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MemoryStorage.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "geometry/GeometryPrinters.h"
#include "geometry/Point2D.h"
#include "geometry/Point3D.h"

namespace {

// An owner that embeds one coordinate of each kind, as the model classes do.
class Holder : public PersistentObject {
 public:
  // Called for both saving and loading. The order of these two calls sets the order in the
  // document that the first test relies on: corner before location.
  void persist(Persistence& persistence) override {
    persistence.transferObject("Corner", corner);
    persistence.transferObject("Location", location);
  }
  Point2D corner;
  Point3D location;
};

// The storage outlives the Persistence object, so its document can be read or altered after close.
void save(MemoryStorage& storage, Holder& holder) {
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForSave("memory");
  persistence.transferObject("Holder", holder);
  persistence.close();
}

void load(MemoryStorage& storage, Holder& holder) {
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForLoad("memory");
  persistence.transferObject("Holder", holder);
  persistence.close();
}

// The names of the coordinate items in document order.
std::vector<std::string> itemNames(const std::string& document) {
  std::vector<std::string> names;
  for (std::size_t at = document.find('<'); at != std::string::npos; at = document.find('<', at + 1)) {
    // Needs two characters after the bracket; near the end of the text it falls back to a null
    // character, which matches no item name.
    const char name = at + 2 < document.size() ? document[at + 1] : '\0';
    // The space or closing bracket after the letter rules out longer names that merely start with
    // X, Y or Z. Closing tags are skipped because a slash follows their bracket.
    if ((name == 'X' || name == 'Y' || name == 'Z') && (document[at + 2] == ' ' || document[at + 2] == '>'))
      names.emplace_back(1, name);
  }
  return names;
}

TEST(CoordinatePersistence, StoredUnderXYAndZInOrderAndRestored) {
  MemoryStorage storage;
  Holder written;
  // Very small, very large and non-terminating binary values, compared exactly after loading,
  // would expose digits lost in the text.
  written.corner = Point2D(1.25, -3.5e-7);
  written.location = Point3D(1e300, 0.1, -42);
  save(storage, written);

  const std::vector<std::string> names = itemNames(storage.document());
  // Answers names.size() when nothing is found. A miss then carries through the later searches and
  // fails one of the strict comparisons below.
  const auto position = [&](const std::string& name, std::size_t from) {
    for (std::size_t i = from; i < names.size(); ++i) {
      if (names[i] == name) return i;
    }
    return names.size();
  };
  const std::size_t x2 = position("X", 0);
  const std::size_t y2 = position("Y", x2);
  // Starts after the corner's Y so that it finds the location's X.
  const std::size_t x3 = position("X", y2 + 1);
  const std::size_t y3 = position("Y", x3);
  const std::size_t z3 = position("Z", y3);
  EXPECT_LT(x2, y2);
  EXPECT_LT(y2, x3);
  EXPECT_LT(x3, y3);
  EXPECT_LT(y3, z3);
  EXPECT_LT(z3, names.size());
  // The search from the front meets no Z before the location's own.
  EXPECT_EQ(position("Z", 0), z3) << "a 2-D point stores no Z";

  Holder read;
  load(storage, read);
  EXPECT_EQ(read.corner, written.corner);
  EXPECT_EQ(read.location, written.location);
}

TEST(CoordinatePersistence, TextThatIsNoNumberFailsTheLoad) {
  MemoryStorage storage;
  Holder written;
  written.corner = Point2D(1, 2);
  save(storage, written);
  std::string document = storage.document();
  const std::size_t y = document.find("<Y");
  ASSERT_NE(y, std::string::npos);
  // Marks the text between the first Y tag and its closing tag, which belongs to the corner, so
  // only that value is spoiled.
  const std::size_t from = document.find('>', y) + 1;
  document.replace(from, document.find("</Y>", from) - from, " two ");
  storage.setDocument(document);
  Holder read;
  EXPECT_THROW(load(storage, read), PersistenceException);
}

}  // namespace
