#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

// How the paths of documents written at one older data version change to the next.
struct PersistenceConversion {
  std::set<std::string> addedPaths;
  std::set<std::string> deletedPrefixes;
  std::map<std::string, std::string> pathReplacements;

  bool deletes(const std::string& name) const;
  std::string rewrite(const std::string& name) const;
};

// The application's current data version and the conversion rules of older versions.
class PersistenceVersionTable {
 public:
  explicit PersistenceVersionTable(int currentVersion = 0) : currentVersion_(currentVersion) {}

  int getCurrentVersion() const { return currentVersion_; }
  void setCurrentVersion(int version) { currentVersion_ = version; }
  void addRule(int version, const PersistenceConversion& rule) { rules_[version] = rule; }
  // The rule of that version, or null.
  const PersistenceConversion* findRule(int version) const;
  // Every rule, in ascending version order.
  const std::map<int, PersistenceConversion>& getRules() const { return rules_; }

 private:
  int currentVersion_;
  std::map<int, PersistenceConversion> rules_;
};
