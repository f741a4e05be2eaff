#include "core/LargePages.h"

#include <algorithm>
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

namespace {

constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

std::size_t alignedSize(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(-1) - kBlockAlignment) throw std::bad_array_new_length();
  return (bytes + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
}

}  // namespace

// A mapped page: unmapped when the arena has left it and its last block is gone.
struct BlockArena::Page {
  std::byte* base = nullptr;
  // What is still mapped: the whole page, or the part the arena filled once it left it.
  std::size_t bytes = 0;
  Page() : base(static_cast<std::byte*>(map(kPage))), bytes(kPage) {}
  ~Page() { unmap(base, bytes); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
};

BlockArena::~BlockArena() { leavePage(); }

void BlockArena::leavePage() {
  if (!page_) return;
  // Written before the arena lets go: whoever unmaps the page with its last block sees it.
  const std::size_t kept = pageRounded(used_);
  if (kept < page_->bytes) {
    munmap(page_->base + kept, page_->bytes - kept);
    page_->bytes = kept;
  }
  page_.reset();
  used_ = 0;
}

std::shared_ptr<std::byte> BlockArena::take(std::size_t bytes) {
  if (bytes == 0) return {};
  const std::size_t size = alignedSize(bytes);
  std::lock_guard lock(mutex_);
  taken_ += size;
  // A new page only for a page's worth of blocks to come, this one's counted, and once the heap's
  // share is taken.
  const bool pageToCome = expected_ >= kPage;
  expected_ -= std::min(expected_, size);
  if (size > kLargestFromPage) return {};
  const bool fits = page_ && page_->bytes - used_ >= size;
  if (!fits && fromHeap_ >= kHeapFirst && pageToCome) {
    leavePage();
    page_ = std::make_shared<Page>();
    ++pagesMapped_;
  } else if (!fits) {
    fromHeap_ += size;
    return {};
  }
  std::shared_ptr<std::byte> block(page_, page_->base + used_);
  used_ += size;
  return block;
}

void BlockArena::expect(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  expected_ = bytes;
}

std::size_t BlockArena::taken() const {
  std::lock_guard lock(mutex_);
  return taken_;
}

std::size_t BlockArena::pagesMapped() const {
  std::lock_guard lock(mutex_);
  return pagesMapped_;
}

}  // namespace large_pages
