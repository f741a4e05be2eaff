#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

// Working storage of many megabytes that a machine first writes page by page costs far less in
// large pages (2 MB) than in small ones, where the system gives them. These map such storage on
// its own, at a large-page boundary, and mark it for large pages; the system may ignore the mark.
namespace large_pages {

// From this size up storage is mapped apart; below it, it comes from the heap.
constexpr std::size_t kMappedFrom = std::size_t{4} << 20;

// bytes of zeroed storage mapped apart; throws std::bad_alloc where the system has none.
void* map(std::size_t bytes);
// Returns storage of map(bytes) to the system.
void unmap(void* storage, std::size_t bytes) noexcept;

}  // namespace large_pages

// An allocator for a container that may grow to many megabytes: a block of kMappedFrom or more
// is mapped in large pages, a smaller one comes from the heap as std::allocator's does.
template <class T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() noexcept = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n * sizeof(T) >= large_pages::kMappedFrom) {
      if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
      return static_cast<T*>(large_pages::map(n * sizeof(T)));
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) >= large_pages::kMappedFrom)
      large_pages::unmap(p, n * sizeof(T));
    else
      std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const LargePageAllocator<U>&) const noexcept {
    return true;
  }
};

// A vector whose storage of many megabytes comes in large pages.
template <class T>
using LargePageVector = std::vector<T, LargePageAllocator<T>>;

namespace large_pages {

// Many small blocks kept long (the records of an analysis, kept until it is closed), taken one after
// another from pages of kPage bytes mapped in large pages: the first writes of a page cost the system one
// fault where its small pages would cost 512 of them. A block lives while the pointer to it or a copy
// lives, the arena gone or not; a page goes back to the system with its last block. The first kHeapFirst
// bytes are left to the heap (an arena that keeps little maps nothing: a large page is all in memory from
// its first write; its holder tells it what is to come, below), and so is a block larger than
// kLargestFromPage. When the arena moves on to a new page, and when it goes, the rest of the page it leaves
// is given back in whole small pages: what it holds beyond its blocks is the rest of one page at most, and
// less where its holder tells it how much more to expect (a page is mapped only for a page's worth of
// blocks to come). Blocks may be taken on several threads at once.
class BlockArena {
 public:
  static constexpr std::size_t kPage = std::size_t{2} << 20;
  static constexpr std::size_t kHeapFirst = std::size_t{256} << 10;
  static constexpr std::size_t kLargestFromPage = std::size_t{64} << 10;

  BlockArena() = default;
  ~BlockArena();
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;

  // bytes of storage on a page, aligned for any ordinary type, not zeroed; null where the block
  // is left to the heap (and for no bytes): the caller allocates it there. Throws std::bad_alloc
  // where the system maps no page.
  std::shared_ptr<std::byte> take(std::size_t bytes);
  // How many bytes of blocks the holder expects to ask for yet (the blocks asked for later count
  // it down): with less than a page's worth, no new page is mapped and the blocks that do not fit
  // on the page being filled are left to the heap. Until told, the arena expects more without end.
  void expect(std::size_t bytes);
  // The bytes of the blocks asked for so far (on pages or left to the heap), rounded up to the
  // alignment.
  std::size_t taken() const;
  // How many pages the arena has mapped so far.
  std::size_t pagesMapped() const;

 private:
  struct Page;
  // Gives back the rest of the page being filled and lets it go (the blocks in it keep it).
  void leavePage();

  mutable std::mutex mutex_;
  std::shared_ptr<Page> page_;
  std::size_t used_ = 0;
  std::size_t fromHeap_ = 0;
  std::size_t taken_ = 0;
  std::size_t expected_ = static_cast<std::size_t>(-1);
  std::size_t pagesMapped_ = 0;
};

}  // namespace large_pages
