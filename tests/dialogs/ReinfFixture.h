#pragma once

// What the reinforcement dialogs' tests share: a two-span bridge between two abutments, the first
// span 100 ft long and 6 ft deep, the second 80 ft long and haunched from 6 ft at its start to
// 9 ft at its end; one steel; and the recorder of the commands the dialogs hand over.

#include <memory>
#include <string>

#include "CommandRecorder.h"
#include "DialogFixture.h"
#include "model/BridgeBuilder.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "sections/SteelMaterial.h"

namespace dialogs_test {

class ReinfDialogsTest : public DialogsTest {
 protected:
  BridgeModel& model() { return *manager().getBridgeModel(); }
  BridgeModelInput& input() { return *model().getModelInput(); }

  void buildBridge() {
    BaseShape* shallow = addGirder("Girder 6", 6.0);
    BaseShape* deep = addGirder("Girder 9", 9.0);
    spans[0] = bridge_test::addSpan(model(), "Span 1", 100.0);
    spans[0]->setSectionShapes({shallow, shallow}, {0.0, 100.0});
    spans[1] = bridge_test::addSpan(model(), "Span 2", 80.0);
    spans[1]->setSectionShapes({shallow, deep}, {0.0, 80.0});
    BridgeConnectivity& links = *model().getConnectivity();
    links.connectSpan(spans[0], nullptr, nullptr);
    links.connectSpan(spans[1], spans[0], nullptr);
    links.connectSubstructure(bridge_test::addSupport(model(), "Abutment 1"), nullptr, spans[0]);
    links.connectSubstructure(bridge_test::addSupport(model(), "Abutment 3"), spans[1], nullptr);
  }
  SteelMaterial* addSteel(const std::string& name = "Grade 60") {
    auto steel = std::make_unique<SteelMaterial>();
    steel->setName(name);
    steel->compute();
    SteelMaterial* made = steel.get();
    input().insertMaterial(std::move(steel), -1);
    return made;
  }
  // A default rebar group of the model: bottom, in span 1 unless told.
  ReinfFlexRow* addRow(const std::string& name, Span* span, SteelMaterial* steel) {
    auto row = std::make_unique<ReinfFlexRow>();
    row->setName(name);
    row->setSpan(span);
    row->setMaterial(steel);
    row->compute();
    ReinfFlexRow* made = row.get();
    input().insertReinforcementFlexure(std::move(row), -1);
    return made;
  }
  ReinfShearStirrup* addStirrups(const std::string& name, Span* span, SteelMaterial* steel) {
    auto group = std::make_unique<ReinfShearStirrup>();
    group->setName(name);
    group->setSpan(span);
    for (int i = 0; i < group->getNumSegments(); ++i) group->setMaterial(i, steel);
    group->compute();
    ReinfShearStirrup* made = group.get();
    input().insertReinforcementShear(std::move(group), -1);
    return made;
  }
  std::string savedBytes() { return dialogs_test::savedBytes(*document); }

  Span* spans[2] = {nullptr, nullptr};
  CommandRecorder sink{document};

 private:
  BaseShape* addGirder(const std::string& name, double depth) {
    auto girder = std::make_unique<RectangleShape>();
    girder->setName(name);
    girder->setWidth(8.0);
    girder->setDepth(depth);
    girder->compute();
    BaseShape* made = girder.get();
    input().insertSectionShape(std::move(girder), -1);
    return made;
  }
};

// The bridge and its steel, built before each test.
class ReinfBridgeTest : public ReinfDialogsTest {
 protected:
  void SetUp() override {
    ReinfDialogsTest::SetUp();
    buildBridge();
    steel = addSteel();
  }
  SteelMaterial* steel = nullptr;
};

// What the editor's collection answers for the values it shows now.
template <class Editor>
std::string collected(const Editor& editor) {
  typename Editor::GroupType scratch;
  return editor.collectGroup(scratch);
}

// Opens an editor on a group as its dialog does, without a window.
template <class Editor>
void openEditor(Editor& editor, int group) {
  editor.sheet().embed();
  editor.currentGroup = group;
  editor.fillGroupList();
  editor.loadGroup();
  editor.fillSegmentList();
  editor.showGroup();
  editor.updatePages();
  editor.ready = true;
}

// The segment list's selection changes to a line, as the dialog forwards it.
template <class Editor>
bool chooseSegment(Editor& editor, int line) {
  const bool stored = editor.selectSegment(line);
  editor.fillSegmentList();
  if (stored) editor.showSegment();
  editor.updatePages();
  return stored;
}

// After a group handler: the lists and the pages again, as the dialog refreshes them.
template <class Editor>
void refreshEditor(Editor& editor) {
  editor.fillGroupList();
  editor.loadGroup();
  editor.fillSegmentList();
  editor.showGroup();
  editor.updatePages();
}

}  // namespace dialogs_test
