#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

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

// Blocks as an arena hands them out, each with the byte it was filled with; a block the arena
// leaves to the heap is allocated there, as its callers do.
struct FilledBlock {
  std::shared_ptr<std::byte> block;
  std::size_t bytes = 0;
  unsigned char fill = 0;
  bool onPage = false;
};

FilledBlock takeFilled(large_pages::BlockArena& arena, std::size_t bytes, unsigned char fill) {
  FilledBlock filled{arena.take(bytes), bytes, fill, true};
  if (!filled.block) {
    filled.onPage = false;
    filled.block = std::shared_ptr<std::byte>(new std::byte[bytes], std::default_delete<std::byte[]>());
  }
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(filled.block.get()) % alignof(std::max_align_t), 0u) << bytes;
  std::fill_n(reinterpret_cast<unsigned char*>(filled.block.get()), bytes, fill);
  return filled;
}

// Every block still holds its own fill to its last byte, and no two blocks share a byte.
void expectIntactAndApart(std::vector<FilledBlock> blocks) {
  for (const FilledBlock& b : blocks) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(b.block.get());
    ASSERT_EQ(std::count(bytes, bytes + b.bytes, b.fill), static_cast<std::ptrdiff_t>(b.bytes)) << b.bytes;
  }
  std::sort(blocks.begin(), blocks.end(),
            [](const FilledBlock& a, const FilledBlock& b) { return a.block.get() < b.block.get(); });
  for (std::size_t k = 1; k < blocks.size(); ++k)
    ASSERT_LE(blocks[k - 1].block.get() + blocks[k - 1].bytes, blocks[k].block.get());
}

// An arena's blocks: the first page's worth left to the heap, then on pages, a block too large to
// share a page left to the heap again; each block on a page holds what is written to its last byte
// while it is held, after the arena moved on to other pages, after the other blocks of its page
// went, and after the arena itself went.
TEST(LargePages, ArenaBlocksHoldTheirBytesUntilTheirLastHolderGoes) {
  using large_pages::BlockArena;
  auto arena = std::make_unique<BlockArena>();
  EXPECT_EQ(arena->take(0), nullptr);
  const std::size_t sizes[] = {1, 24, 3400, 4096, BlockArena::kLargestFromPage, BlockArena::kLargestFromPage + 1};
  std::vector<FilledBlock> blocks;
  std::size_t small = 0;
  for (std::size_t k = 0; small < BlockArena::kHeapFirst + 3 * BlockArena::kPage; ++k) {
    SCOPED_TRACE(k);
    const std::size_t bytes = sizes[k % std::size(sizes)];
    const bool heapShare = small < BlockArena::kHeapFirst;
    if (heapShare) {
      ASSERT_EQ(arena->pagesMapped(), 0u);
    }
    blocks.push_back(takeFilled(*arena, bytes, static_cast<unsigned char>(k % 251 + 1)));
    ASSERT_EQ(blocks.back().onPage, !heapShare && bytes <= BlockArena::kLargestFromPage) << bytes;
    if (bytes <= BlockArena::kLargestFromPage) small += bytes;
  }
  EXPECT_GE(arena->pagesMapped(), 3u);
  expectIntactAndApart(blocks);

  // Every other block let go, then the arena: the rest are as written.
  std::vector<FilledBlock> kept;
  for (std::size_t k = 1; k < blocks.size(); k += 2) kept.push_back(std::move(blocks[k]));
  blocks.clear();
  arena.reset();
  expectIntactAndApart(kept);
}

// Told that less than a page's worth is to come, an arena fills the page it has and maps no more:
// the rest is left to the heap until it is told of more again.
TEST(LargePages, AnArenaMapsNoPageForLessThanAPagesWorthToCome) {
  using large_pages::BlockArena;
  BlockArena arena;
  std::vector<FilledBlock> blocks;
  const auto takeUpTo = [&](std::size_t bytes) {
    for (std::size_t taken = 0; taken < bytes; taken += 4000) blocks.push_back(takeFilled(arena, 4000, 9));
  };
  takeUpTo(BlockArena::kHeapFirst + BlockArena::kPage / 2);
  ASSERT_EQ(arena.pagesMapped(), 1u);
  ASSERT_TRUE(blocks.back().onPage);
  const std::size_t taken = arena.taken();
  EXPECT_EQ(taken, blocks.size() * 4000);

  const auto before = static_cast<std::ptrdiff_t>(blocks.size());
  arena.expect(BlockArena::kPage - 1);
  takeUpTo(BlockArena::kPage);
  EXPECT_EQ(arena.pagesMapped(), 1u);
  // The half page left filled to its end first, the rest left to the heap.
  const auto rest = std::find_if(blocks.begin() + before, blocks.end(), [](const FilledBlock& b) { return !b.onPage; });
  ASSERT_NE(rest, blocks.end());
  EXPECT_GT(rest - blocks.begin(), before);
  EXPECT_TRUE(std::none_of(rest, blocks.end(), [](const FilledBlock& b) { return b.onPage; }));

  arena.expect(BlockArena::kPage);
  blocks.push_back(takeFilled(arena, 4000, 10));
  EXPECT_TRUE(blocks.back().onPage);
  EXPECT_EQ(arena.pagesMapped(), 2u);
  expectIntactAndApart(std::move(blocks));
}

// Threads taking blocks from one arena at once get blocks apart from each other's.
TEST(LargePages, ArenaBlocksTakenOnSeveralThreadsAtOnceAreApart) {
  large_pages::BlockArena arena;
  constexpr int kThreads = 4;
  std::vector<std::vector<FilledBlock>> taken(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t k = 0; k < 3000; ++k)
        taken[static_cast<std::size_t>(t)].push_back(
            takeFilled(arena, 200 + 97 * (k % 41), static_cast<unsigned char>(t + 1)));
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_GE(arena.pagesMapped(), 2u);
  std::vector<FilledBlock> all;
  for (std::vector<FilledBlock>& blocks : taken)
    for (FilledBlock& b : blocks) all.push_back(std::move(b));
  expectIntactAndApart(std::move(all));
}

}  // namespace
