// The sparse library's own failures come back as exceptions: it would otherwise print and end the
// process (exit status 255) from inside a run, with no report and no message under the document.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "fe/FE_Error.h"

// The library's allocator of index arrays: it stops through its abort function when the
// allocation is refused.
extern "C" int* intMalloc(int);
extern "C" void superlu_abort_and_exit(char*);

namespace {

TEST(FE_SuperLUAbort, ARefusedAllocationInsideTheLibraryIsOutOfMemory) {
#if defined(ORVALE_SANITIZED)
  GTEST_SKIP() << "the address sanitizer ends the process on an allocation of this size itself";
#else
  // -1 elements is a request of nearly the whole address space, refused by every allocator.
  EXPECT_THROW(intMalloc(-1), std::bad_alloc);
#endif
}

TEST(FE_SuperLUAbort, AnyOtherStopOfTheLibraryIsASolverErrorWithItsMessage) {
  std::string text = "some inner inconsistency at line 12 in file x.c\n";
  try {
    superlu_abort_and_exit(text.data());
    FAIL() << "the library's stop ended the process or returned";
  } catch (const FE_Error& error) {
    EXPECT_EQ(std::string(error.what()), "The sparse solver stopped: some inner inconsistency at line 12 in file x.c");
  }
}

}  // namespace
