#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentData.h"
#include "core/PersistentStorage.h"
#include "geometry/GeometryPrinters.h"
#include "geometry/Point2D.h"
#include "geometry/Point3D.h"

namespace {

// Keeps the written data set in memory and hands it back on read, so no file format is involved.
class MemoryStorage : public PersistentStorage {
 public:
  MemoryStorage() : PersistentStorage(nullptr, nullptr) {}
  void openRead(const std::string&) override {}
  void openWrite(const std::string&) override {}
  void close() override {}
  void read(PersistentData& data) override { data = stored_; }
  void write(const PersistentData& data) override { stored_ = data; }
  std::istream& getInputStream() override { return input_; }
  std::ostream& getOutputStream() override { return output_; }

  PersistentData& stored() { return stored_; }

 private:
  PersistentData stored_;
  std::istringstream input_;
  std::ostringstream output_;
};

// An owner that embeds one coordinate of each kind, as the model classes do.
class Holder : public PersistentObject {
 public:
  void persist(Persistence& persistence) override {
    persistence.transferObject("Corner", corner);
    persistence.transferObject("Location", location);
  }
  Point2D corner;
  Point3D location;
};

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

std::vector<std::string> itemNames(const PersistentData& data) {
  std::vector<std::string> names;
  for (const PersistentDataItem& item : data.getItems()) {
    names.push_back(item.getName());
  }
  return names;
}

TEST(CoordinatePersistence, StoredUnderXYAndZInOrderAndRestored) {
  MemoryStorage storage;
  Holder written;
  written.corner = Point2D(1.25, -3.5e-7);
  written.location = Point3D(1e300, 0.1, -42);
  save(storage, written);

  const std::vector<std::string> names = itemNames(storage.stored());
  const auto position = [&](const std::string& name, std::size_t from) {
    for (std::size_t i = from; i < names.size(); ++i) {
      if (names[i] == name) return i;
    }
    return names.size();
  };
  const std::size_t x2 = position("X", 0);
  const std::size_t y2 = position("Y", x2);
  const std::size_t x3 = position("X", y2 + 1);
  const std::size_t y3 = position("Y", x3);
  const std::size_t z3 = position("Z", y3);
  EXPECT_LT(x2, y2);
  EXPECT_LT(y2, x3);
  EXPECT_LT(x3, y3);
  EXPECT_LT(y3, z3);
  EXPECT_LT(z3, names.size());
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
  bool changed = false;
  for (PersistentDataItem& item : storage.stored().getItems()) {
    if (item.getName() == "Y" && !changed) {
      item.setValue("two");
      changed = true;
    }
  }
  ASSERT_TRUE(changed);
  Holder read;
  EXPECT_THROW(load(storage, read), PersistenceException);
}

}  // namespace
