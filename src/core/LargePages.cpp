#include "core/LargePages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace large_pages {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t pageRounded(std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

}  // namespace

void* map(std::size_t bytes) {
  const std::size_t length = pageRounded(bytes);
  // A large page more than asked for, so that a boundary lies within; the rest is given back.
  const std::size_t mapped = length + kLargePage;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t start = (at + kLargePage - 1) & ~(kLargePage - 1);
  const std::size_t head = start - at;
  if (head > 0) munmap(p, head);
  if (mapped - head > length) munmap(reinterpret_cast<void*>(start + length), mapped - head - length);
  void* storage = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
  madvise(storage, length, MADV_HUGEPAGE);
#endif
  return storage;
}

void unmap(void* storage, std::size_t bytes) noexcept {
  if (storage != nullptr) munmap(storage, pageRounded(bytes));
}

}  // namespace large_pages
