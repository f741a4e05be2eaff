#pragma once

#include <cstddef>
#include <memory>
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
