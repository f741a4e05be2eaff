#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "core/LargePages.h"

namespace {

// A vector growing from heap storage into mapped storage and back keeps every element; mapped
// storage starts zeroed at a large-page boundary and holds what is written to its last byte.
TEST(LargePages, VectorsKeepTheirElementsAcrossTheMappedSize) {
  const std::size_t mappedCount = large_pages::kMappedFrom / sizeof(double) + 3;
  LargePageVector<double> v;
  for (std::size_t k = 0; k < mappedCount; ++k) v.push_back(static_cast<double>(k));
  for (std::size_t k = 0; k < mappedCount; k += 4097) ASSERT_EQ(v[k], static_cast<double>(k));
  EXPECT_EQ(v.back(), static_cast<double>(mappedCount - 1));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % (std::uintptr_t{2} << 20), 0u);
  LargePageVector<double> copy = v;
  v.resize(10);
  v.shrink_to_fit();
  EXPECT_EQ(v.back(), 9.0);
  EXPECT_EQ(copy[mappedCount - 1], static_cast<double>(mappedCount - 1));

  char* storage = static_cast<char*>(large_pages::map(large_pages::kMappedFrom + 1));
  for (std::size_t k = 0; k <= large_pages::kMappedFrom; k += 4096) ASSERT_EQ(storage[k], 0);
  storage[large_pages::kMappedFrom] = 7;
  EXPECT_EQ(storage[large_pages::kMappedFrom], 7);
  large_pages::unmap(storage, large_pages::kMappedFrom + 1);
}

// Over-aligned records keep their alignment from the heap and from the mapping.
TEST(LargePages, OverAlignedRecords) {
  struct alignas(32) Record {
    double values[4];
  };
  for (std::size_t count : {std::size_t{5}, large_pages::kMappedFrom / sizeof(Record) + 1}) {
    LargePageVector<Record> records(count);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(records.data()) % 32, 0u) << count;
    records.back().values[3] = 2.5;
    EXPECT_EQ(records.back().values[3], 2.5);
  }
}

}  // namespace
