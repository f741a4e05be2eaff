#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/PersistencePath.h"
#include "core/PersistentDataItem.h"

class PersistenceVersionTable;

// A version number of the file header: the value found in the file being read and the value
// this program writes.
struct PersistenceVersionAttribute {
  std::string name;
  int fileValue = 0;
  int value = 0;
};

// The header of a persisted document: the owning application and the two version records.
struct PersistentDataHeader {
  std::string applicationName;
  PersistenceVersionAttribute appVersion{"PersistenceAppVersion", 0, 0};
  PersistenceVersionAttribute libVersion{"PersistenceLibVersion", 0, 3};
};

// The content of one persisted file: the header and the flat, ordered item list.
class PersistentData {
 public:
  void reset(const std::string& applicationName, int appVersion);

  const PersistentDataHeader& getHeader() const { return header_; }
  void assignHeader(const PersistentDataHeader& header) { header_ = header; }
  const std::string& getApplicationName() const { return header_.applicationName; }
  int getFileAppVersion() const { return header_.appVersion.fileValue; }

  void append(const PersistentDataItem& item) { items_.push_back(item); }
  void append(PersistentDataItem&& item) { items_.push_back(std::move(item)); }
  void clear();
  std::size_t size() const { return items_.size(); }
  std::vector<PersistentDataItem>& getItems() { return items_; }
  const std::vector<PersistentDataItem>& getItems() const { return items_; }

  // Iteration; null after the last item. first() restarts.
  PersistentDataItem* first();
  PersistentDataItem* next();

  // The size in bytes of the text the items were read from; 0 for data built in memory.
  void setSourceSize(std::size_t size) { sourceSize_ = size; }
  std::size_t getSourceSize() const { return sourceSize_; }

  // Limits of qualifyNames, far beyond any real document. Every item's path repeats the names
  // of the blocks around it, so the paths together may outgrow the text they come from; they
  // may not outgrow it by more than a fixed factor (above a floor that small documents never
  // reach). A document the program writes stays well inside: each block around an item adds
  // its name and a dot to the item's path, and at least three blanks of indentation to the
  // item's line, so with keys of up to 47 characters a path is at most 16 times its line.
  static constexpr std::size_t kMaxPathLength = 4096;
  static constexpr std::size_t kMaxTotalPathLength = std::size_t{64} << 20;
  static constexpr std::size_t kPathLengthPerSourceByte = 16;
  // The most that the paths of a document of the size may hold together.
  static std::size_t maxTotalPathLength(std::size_t sourceSize);

  // Replaces every item name by its full dotted path (block ends keep theirs). Throws
  // PersistenceException for paths beyond the limits.
  void qualifyNames();
  // Path to item for every item but block ends; the first of equal paths stays.
  std::map<std::string, PersistentDataItem> indexByPath() const;
  // Applies the table's rules for the versions after the file's; returns the paths that the
  // applied rules added (items older files may lack).
  std::set<std::string> applyConversions(const PersistenceVersionTable& table);

 private:
  PersistentDataHeader header_;
  std::vector<PersistentDataItem> items_;
  std::size_t cursor_ = 0;
  std::size_t sourceSize_ = 0;
};

// Element names of a persisted container: "_1" ... "_N", zero-padded to the digits of N.
std::vector<std::string> makeIndexedNames(int count);
