#pragma once

// What the graph tests share: the analysed report bridges of tests/support, their catalogue
// items by id, and items the catalogue never holds (the cable graphs 42 and 43, ids without a
// graph) added to a document's catalogue so that the manager can find them.

#include <memory>
#include <string>

#include "report/ResultInfo.h"
#include "support/ReportFixtures.h"

namespace graph_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;

// A leaf under the catalogue's root; the root owns it.
inline ResultInfo* addItem(AppManager& manager, int id, int parameter, const std::string& name) {
  ResultInfo* root = manager.getResultInfo();
  auto leaf = std::make_unique<ResultInfo>();
  leaf->init(name, true, true, root, static_cast<result_item::Id>(id), parameter);
  ResultInfo* made = leaf.get();
  root->addChild(std::move(leaf));
  return made;
}

// An item that belongs to no catalogue; the generators only read its id and parameter.
class LooseItem {
 public:
  LooseItem(int id, int parameter = -1, const std::string& name = "Item") {
    item_.init(name, true, true, nullptr, static_cast<result_item::Id>(id), parameter);
  }
  ResultInfo* get() { return &item_; }

 private:
  ResultInfo item_;
};

}  // namespace graph_test
