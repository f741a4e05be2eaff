#pragma once

#include <string>

// What the machine and the process's own limits allow it: the cores it may run on and the memory
// it may take before a ceiling stops it.

// The cores this process may run on: those of its affinity mask where the system tells it (a run
// pinned to some cores gets those), otherwise the machine's hardware threads; at least 1.
int usableCores();

// The lowest memory ceiling that applies to this process, each source apart so that a refusal
// can name the one that holds. 0 means that source sets none (or could not be read).
struct MemoryCeiling {
  double physicalBytes = 0.0;      // the machine's memory
  double groupBytes = 0.0;         // the lowest ceiling of the process's memory group and its parents
  std::string groupFile;           // the file that ceiling was read from, under the root
  // The room the address-space limit (ulimit -v) leaves: the limit less the address space the
  // process already takes (its libraries, thread stacks, reserved heaps), the stacks of the
  // threads a run starts (one per usable core and one more) and the heaps those threads reserve
  // (threadHeapAddressBytes each, one per usable core), at least a byte. The room is for what a
  // run keeps resident: the threads' stacks and heaps take address space they mostly never use.
  double addressSpaceBytes = 0.0;

  // The lowest of the ceilings set, 0 when none is known.
  double bytes() const;
};

// The address space the C library reserves for the heap of each thread that allocates beside the
// main one, beyond what the thread keeps in it: glibc gives such a thread an arena of its own and
// maps it a heap of 64 MB (on a 64-bit system) at once, used as the thread allocates. Measured:
// each worker thread added 72 MB to a run's peak address space, its 8 MB stack and that heap. A
// run near its address-space limit whose threads took their heaps while there was room runs out
// of memory at its next large allocation. 0 where the C library does not do so.
double threadHeapAddressBytes();

// Reads the ceilings under `root` ("/" on a running system; a test gives a folder holding its own
// proc/self/cgroup and sys/fs/cgroup): the process's memory group as /proc/self/cgroup names it,
// for a unified (v2) hierarchy memory.max of that group and of each parent up to the hierarchy's
// root, for a v1 memory controller memory.limit_in_bytes of the group and its parents. "max" and
// the v1 figure for "no limit" (near 2^63) count as none. The machine's memory and the
// address-space limit are the running system's whatever the root.
MemoryCeiling readMemoryCeiling(const std::string& root = "/");

// The group ceiling alone, read under `root` as readMemoryCeiling does; 0 for none.
double readGroupMemoryCeiling(const std::string& root, std::string* file = nullptr);

// True when `folder` lies on a file system held in memory (tmpfs, ramfs): a file written there
// takes memory, not disk.
bool isMemoryFileSystem(const std::string& folder);
