# Files kept out of the unity batches (a build configured with -DORVALE_UNITY_BUILD=ON), by target.
# Each shares a file-local name (a constant, helper or type in an anonymous namespace, a static
# function, a type alias) with another file of its target, named after it with the other files in
# parentheses, or brings a namespace in with a using-directive. In one batch such a name would
# clash or, worse, resolve to the other file's definition. A new file-local name that clashes
# shows as a redefinition or an ambiguous name in the batched build only: move a helper that
# several files copy into a header (tests/support/ for the test programs), and keep a file's own
# helpers, and the using-directives it needs, in a namespace named after the file (as the test
# files do: StorageTest.cpp's in storage_test); list a file here, with its name, only where
# neither can be done.
set(ORVALE_UNITY_SKIP_orvale_fe
  FE_SuperLUSolver.cpp  # keeps the SuperLU headers to itself; kPivotRoundoff (FE_BandSolver.cpp)
)

# Targets compiled file by file whatever the option says (none at present): a program whose files
# would mostly stay out of the batches.
set(ORVALE_UNITY_UNBATCHED)

# Libraries with a class that holds a type of its file's anonymous namespace (OrderedWorkQueue.cpp's
# job record), which GCC lets pass in the file it compiles but reports as -Wsubobject-linkage once
# the file is part of a batch. Every other library keeps the warning; the batched test programs
# are quieted in orvale_add_tests (their fixtures live in anonymous namespaces).
set(ORVALE_UNITY_QUIET_SUBOBJECT_LINKAGE orvale_core)
