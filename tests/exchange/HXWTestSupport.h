#pragma once

// Card files for the import tests: cards punched column by column, and a new LFD/US document
// to read them into.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWimport.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "units/UnitsCfg.h"

namespace hxw_test {

// 1 ksi in the internal lb/ft2.
constexpr double kKsi = 1000.0 * 144.0;

struct Punch {
  int column;  // from 1
  std::string text;
};

// An 80-column card: blanks, the punched texts at their columns, the code in columns 78-80.
inline std::string card(const std::string& code, std::initializer_list<Punch> punches) {
  std::string line(80, ' ');
  for (const Punch& p : punches) {
    if (line.size() < p.column - 1 + p.text.size()) line.resize(p.column - 1 + p.text.size(), ' ');
    line.replace(static_cast<std::size_t>(p.column - 1), p.text.size(), p.text);
  }
  line.replace(77, 3, code);
  return line;
}

// A new document with the program's real parts, switched to LFD in US units as the import
// command leaves it.
class ImportDocument {
 public:
  ImportDocument() {
    fillProgramContext(program_.context());
    manager_ = std::make_unique<AppManager>();
    manager_->reset();
    switchToImportSpecification(*manager_);
  }
  ~ImportDocument() {
    manager_.reset();
    resetUserUnitsCfg();
  }

  // Runs one importer over the lines; keeps it for the test to look at its lists.
  std::vector<std::string> read(const std::vector<std::string>& lines) {
    std::vector<std::string> messages;
    creator_ = std::make_unique<HXWcreator>(manager_.get());
    creator_->read(lines, messages);
    return messages;
  }

  AppManager& manager() { return *manager_; }
  HXWcreator& creator() { return *creator_; }
  BridgeModelInput& input() { return *manager_->getBridgeModel()->getModelInput(); }
  LoadManager& loads() { return *manager_->getLoadManager(); }

 private:
  ProgramGuard program_;
  std::unique_ptr<AppManager> manager_;
  std::unique_ptr<HXWcreator> creator_;
};

// Three box-girder spans of 100, 120 and 100 ft (a roller at the begin, a pin at the end) on two
// bents with 25 ft rectangular columns, the second pinned at its bottom.
inline std::vector<std::string> threeSpanLines() {
  return {
      card("100", {{9, " 1"}, {15, "R"}, {17, "G"}, {18, "1000"}}),
      card("100", {{9, " 2"}, {17, "G"}, {18, "1200"}}),
      card("100", {{9, " 3"}, {16, "P"}, {17, "G"}, {18, "1000"}}),
      card("100", {{9, " 4"}, {18, "0250"}}),
      card("100", {{9, " 5"}, {16, "p"}, {17, "V"}, {18, "0250"}}),
      card("200", {{9, " 1"},
                   {23, "0400"},
                   {27, "0600"},
                   {31, "0800"},
                   {35, "0600"},
                   {39, " 3"},
                   {41, "12"},
                   {44, "12"},
                   {50, "12"},
                   {74, " 1"}}),
      card("200", {{9, " 2"}, {15, " 1"}}),
      card("200", {{9, " 3"}, {15, " 1"}}),
      card("201", {{9, " 4"}, {18, " 1"}, {20, "00400"}, {25, "00600"}, {62, " 2"}}),
      card("201", {{9, " 5"}, {15, " 2"}}),
  };
}

}  // namespace hxw_test
