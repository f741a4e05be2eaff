#pragma once

// A new document holding a small three-span bridge, edited through the document's commands, with
// the means to compare what the document writer saves and to walk the bridge's order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/CommandHistory.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModelInput.h"
#include "support/TempFiles.h"

class ModelEditTest : public ShellTest {
 public:
  using ShellTest::doc;
  using ShellTest::manager;

  void SetUp() override {
    ShellTest::SetUp();
    bridge = bridge_test::buildThreeSpanBridge(model());
    model().buildFrames();
  }

  BridgeModel& model() { return *manager().getBridgeModel(); }
  BridgeModelInput& input() { return *model().getModelInput(); }
  BridgeConnectivity& links() { return *model().getConnectivity(); }

  // A span with the bridge's girder along it, as the spans dialog makes one.
  std::unique_ptr<Span> newSpan(const std::string& name, double length) {
    auto span = std::make_unique<Span>();
    span->setName(name);
    span->setLength(length);
    const Span& model = *bridge.spans[0];
    span->setSectionShapes(model.getSectionShapes(), {0.0, length});
    span->setMaterials(model.getMaterials(), {0.0, length});
    return span;
  }

  void run(std::unique_ptr<BridgeCmd> command) { doc().executeCommand(std::move(command)); }
  void undo(int n = 1) { doc().undoCommands(n); }
  void redo(int n = 1) { doc().redoCommands(n); }
  CommandHistory& history() { return *manager().getCommandHistory(); }

  // The whole document as the writer saves it.
  std::string savedBytes() {
    test_support::TempFile file("document.orv");
    EXPECT_TRUE(doc().persistDocument(file.path(), false));
    return test_support::readText(file.path());
  }

  // The spans and substructures along the bridge by name; a generated support is "*".
  std::string bridgeOrder() {
    std::string text;
    const int limit = input().getNumSpans() + 2;
    Substructure* sub = links().getFirstSubstructure();
    if (!sub) return text;
    text += subName(sub);
    Span* span = links().getSpanAhedOfSub(sub);
    for (int steps = 0; span && steps < limit; ++steps) {
      text += " | " + span->getName() + " | ";
      sub = links().getSubAhedOfSpan(span);
      text += sub ? subName(sub) : std::string("?");
      span = sub ? links().getSpanAhedOfSub(sub) : nullptr;
    }
    return text;
  }
  std::string subName(const Substructure* sub) {
    return input().isDefaultSupport(sub) ? std::string("*") : sub->getName();
  }

  // The frames as the spans they hold, first to last, in bridge order.
  std::vector<std::string> frameSpans() {
    std::vector<std::string> frames;
    for (BridgeFrame* frame : model().getFrames()) {
      const FrameExtent extent = frame->getExtent();
      const Span* begSpan = extent.begSpan;
      const Span* endSpan = extent.endSpan;
      frames.push_back((begSpan ? begSpan->getName() : "?") + ".." + (endSpan ? endSpan->getName() : "?"));
    }
    return frames;
  }
  // The frames follow the order as it stands: a fresh build on it gives the same frames.
  void expectFramesFollowOrder() {
    const std::vector<std::string> kept = frameSpans();
    model().buildFrames();
    EXPECT_EQ(kept, frameSpans());
  }

  // The links agree with each other: every attached span between two substructures that point
  // back at it, one walk over all attached spans, generated supports only where a span end needs
  // one, and no stand-alone substructure beside attached spans.
  void checkConnectivity() {
    int attached = 0;
    for (int i = 0; i < input().getNumSpans(); ++i) {
      Span* s = input().getSpan(i);
      Substructure* b = links().getSubBackOfSpan(s);
      Substructure* e = links().getSubAhedOfSpan(s);
      if (!b && !e) {
        EXPECT_EQ(links().getSpanBackOfSpan(s), nullptr) << s->getName();
        EXPECT_EQ(links().getSpanAhedOfSpan(s), nullptr) << s->getName();
        continue;
      }
      ++attached;
      ASSERT_NE(b, nullptr) << s->getName();
      ASSERT_NE(e, nullptr) << s->getName();
      EXPECT_EQ(links().getSpanAhedOfSub(b), s);
      EXPECT_EQ(links().getSpanBackOfSub(e), s);
      EXPECT_EQ(links().getSpanBackOfSub(b), links().getSpanBackOfSpan(s));
      EXPECT_EQ(links().getSpanAhedOfSub(e), links().getSpanAhedOfSpan(s));
      if (Span* back = links().getSpanBackOfSpan(s)) {
        EXPECT_EQ(links().getSpanAhedOfSpan(back), s);
        EXPECT_EQ(links().getSubAhedOfSpan(back), b);
      }
    }
    int walked = 0;
    for (Span* s = links().getSpanAhedOfSpan(nullptr); s && walked <= attached;
         s = links().getSpanAhedOfSpan(s))
      ++walked;
    EXPECT_EQ(walked, attached);
    if (attached > 0) {
      EXPECT_FALSE(links().hasStandAloneSub());
    }
    for (int i = 0; i < input().getNumDefaultSupports(); ++i) {
      BridgeSupport* d = input().getDefaultSupport(i);
      EXPECT_TRUE(links().getSpanBackOfSub(d) || links().getSpanAhedOfSub(d))
          << "stray default support " << i;
    }
  }

  bridge_test::ThreeSpanBridge bridge{};
};
