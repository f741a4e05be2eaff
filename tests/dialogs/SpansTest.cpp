// The spans dialog: its editor driven with records of the six pages (and, where the pages' own
// checks matter, with the real sheet), the queue it hands to the document, and the real dialog
// driven by control id.

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "SpanParts.h"
#include "app/CollectionCmd.h"
#include "app/ConnectCmds.h"
#include "app/ModelEditCmds.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgConnectMember.h"
#include "dialogs/DlgSpan.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "ui/PageView.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace spans_test {

using namespace dialogs_test;

// Everything a span holds, as one text.
std::string fingerprint(const Span& span) {
  const SpanValues v = spanValuesOf(span);
  std::string text = span.getName() + "|" + realToString(span.getLength()) + "|";
  // The semicolon after each list keeps neighbouring lists apart: {1}, {2} gives ",1;,2;" while
  // {1, 2}, {} gives ",1,2;;".
  const auto add = [&text](const std::vector<double>& list) {
    for (double value : list) text += "," + realToString(value);
    text += ";";
  };
  // Shapes and materials are written as addresses, so two spans match only when they refer to the
  // very same objects, not to equal copies. Such a text can be compared only within one run of the
  // program.
  for (const BaseShape* shape : v.shapes)
    text += std::to_string(reinterpret_cast<std::uintptr_t>(shape)) + ",";
  add(v.sectionDistances);
  for (const BaseMaterial* material : v.materials)
    text += std::to_string(reinterpret_cast<std::uintptr_t>(material)) + ",";
  add(v.materialDistances);
  // Flags and counts are turned into doubles so that the same helper writes them.
  add({v.rigidBegin, v.rigidEnd, v.rigidLink ? 1.0 : 0.0, double(v.evenResults), double(v.evenNodes),
       double(v.numHinges)});
  add(v.userResults);
  add(v.userNodes);
  // Goes over every hinge entry, whatever numHinges says, so a change in an unused hinge shows
  // too.
  for (const SpanHingeValues& h : v.hinges) {
    add({h.distance, double(h.skewType), h.skewAngle, double(h.connectionType)});
    text += h.bearing.getBearing() + ";";
  }
  return text;
}

// The six pages as records: what they were given, what they answer.
class RecordPages : public SpanPages {
 public:
  // Showing resets the answer, the error and the edit count. A test must therefore call edit() or
  // set error after the editor has shown the span, or its change is lost.
  void show(const SpanValues& values) override {
    shown = values;
    answer = values;
    error.clear();
    edits = 0;
    ++shows;
  }
  void enable(bool anySpan) override { enabled = anySpan; }
  // The answer is handed over even when there is an error; a text that is not empty is what tells
  // the editor that the reading failed.
  std::string read(SpanValues& values) const override {
    values = answer;
    return error;
  }
  // The state is just the edit count: "0" after a show, "1" after one edit, even if that edit left
  // the values equal.
  std::vector<std::string> state() const override { return {std::to_string(edits)}; }
  bool validateActivePage() override { return true; }
  // What the user typed on a page: a value to read back.
  void edit(const std::function<void(SpanValues&)>& change) {
    // Only the answer changes; shown keeps what the editor last passed in.
    change(answer);
    ++edits;
  }

  SpanValues shown;
  SpanValues answer;
  std::string error;
  int edits = 0;
  int shows = 0;
  bool enabled = false;
};

// Notes each command that the editor hands over, then lets the document execute it, so a test can
// check both the queue and its effect on the model.
class Recorder : public CommandSink {
 public:
  // Holds a reference to the fixture's pointer, not a copy of it, so each command goes to the
  // document that is current at that moment, even one set after this object was built.
  explicit Recorder(BridgeDoc*& document) : document_(document) {}
  void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) override {
    // The description has to be read before the command is moved on to the document; afterwards
    // the pointer is empty.
    descriptions.push_back(command->getDescription());
    lastFlags.push_back(isLast);
    if (document_) document_->executeCommand(std::move(command), isLast, record);
  }
  std::vector<std::string> descriptions;
  std::vector<bool> lastFlags;

 private:
  BridgeDoc*& document_;
};

class SpansTest : public DialogsTest {
 protected:
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  // Parses a length as a user would type it, giving the number that the model's own lengths are
  // compared with.
  double length(const std::string& text) { return unitConverter.parseValue(text, unit_key::kMajorLength); }
  // A shape and a concrete, so that spans can be made.
  void addShapeAndMaterial() {
    addDeckAndConcrete(input());
  }
  // Names the attached spans in the editor's working order, which can run ahead of the model until
  // ok(). The chain holds span indices, as span() takes them, not positions in the list.
  std::vector<std::string> names(const SpansEditor& editor) {
    std::vector<std::string> result;
    for (int i : editor.chain()) result.push_back(editor.span(i).getName());
    return result;
  }
  // The model's order along the bridge.
  std::vector<std::string> modelChain() {
    std::vector<std::string> result;
    const BridgeConnectivity& links = *manager().getBridgeModel()->getConnectivity();
    // Asking with null gives the first span of the bridge, and a null answer ends the walk. The
    // limit of 20 stops it should the links ever form a ring.
    for (Span* span = links.getSpanAhedOfSpan(nullptr); span != nullptr && result.size() < 20;
         span = links.getSpanAhedOfSpan(span))
      result.push_back(span->getName());
    return result;
  }
  // Follows the order in which the model stores its spans, which need not be their order along the
  // bridge.
  std::vector<std::string> modelSpans() {
    std::vector<std::string> result;
    for (int i = 0; i < input().getNumSpans(); ++i) result.push_back(fingerprint(*input().getSpan(i)));
    return result;
  }

  RecordPages pages;
  Recorder sink{document};
};

TEST_F(SpansTest, AnEmptyModelShowsNoSpansAndQueuesNothing) {
  SpansEditor editor(input(), pages, sink);
  EXPECT_EQ(editor.listLines(), std::vector<std::string>{"No spans yet"});
  EXPECT_EQ(editor.labelText, "Unknown");
  EXPECT_FALSE(pages.enabled);
  EXPECT_FALSE(editor.canCopy());
  EXPECT_FALSE(editor.canDelete());
  EXPECT_FALSE(editor.canAttachOrDetach());
  // OK succeeds with an empty queue and sends nothing, so the document stays unmodified.
  EXPECT_TRUE(editor.ok());
  EXPECT_TRUE(sink.descriptions.empty());
  EXPECT_FALSE(document->IsModified());
  // New is refused without a shape and a material.
  EXPECT_FALSE(editor.newSpan());
  // The two arguments say whether a section and a material exist. With both false the message
  // carries both paragraphs, as spelled out below.
  EXPECT_EQ(box.texts, std::vector<std::string>{missingForNewSpan(false, false)});
  EXPECT_EQ(box.texts[0],
            "At least one cross section must be\r\ndefined prior to creation of spans.\r\n\r\n"
            "At least one concrete, steel or arbitrary material\r\nmust be defined prior to creation of "
            "spans.\r\n\r\n");
  EXPECT_EQ(editor.spanCount(), 0);
}

TEST_F(SpansTest, NewTwiceCommitsTheFirstBeforeAppendingTheSecond) {
  addShapeAndMaterial();
  SpansEditor editor(input(), pages, sink);
  ASSERT_TRUE(editor.newSpan());
  EXPECT_EQ(editor.labelText, "Span 1");
  // The first new span is still only a proposal in the editor: it is listed, but no command stands
  // for it yet.
  EXPECT_EQ(editor.pendingCount(), 0);
  EXPECT_EQ(editor.listLines(), std::vector<std::string>{"Span 1"});
  // A second New must commit the first span before it can append another, which queues two
  // commands: one makes Span 1, the other attaches it. Span 2 is now the uncommitted one.
  ASSERT_TRUE(editor.newSpan());
  ASSERT_EQ(editor.pendingCount(), 2);
  EXPECT_EQ(editor.pending(0).getDescription(), "New Span 1");
  EXPECT_EQ(editor.pending(1).getDescription(), "Attach Span");
  EXPECT_EQ(editor.labelText, "Span 2");
  EXPECT_EQ(names(editor), (std::vector<std::string>{"Span 1", "Span 2"}));
  // OK also commits Span 2, and everything queued reaches the sink as a single command.
  EXPECT_TRUE(editor.ok());
  // One OK is one step of the history, named after its first edit of a span.
  EXPECT_EQ(sink.descriptions, (std::vector<std::string>{"New Span 1"}));
  EXPECT_EQ(sink.lastFlags, (std::vector<bool>{true}));
  EXPECT_EQ(modelChain(), (std::vector<std::string>{"Span 1", "Span 2"}));
}

TEST_F(SpansTest, ANewSpanTakesThePlainConcreteOrSteelMaterialNeverStrand) {
  auto shape = std::make_unique<RectangleShape>();
  shape->setName("Deck");
  shape->compute();
  input().insertSectionShape(std::move(shape), -1);
  const struct {
    const char* what;
    std::vector<std::string> materials;  // "concrete", "steel", "prestress" or "plain"
    int taken;                           // -1: New is refused
  } cases[] = {
      {"only strand", {"prestress"}, -1},
      // Strand is a material too, yet only a plain material of the base class counts.
      {"a plain material after strand", {"prestress", "plain"}, 1},
      {"steel after strand", {"prestress", "steel", "concrete"}, 1},
      {"concrete first", {"concrete", "steel"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    while (input().getNumMaterials() > 0) input().removeMaterial(0);
    std::vector<BaseMaterial*> materials;
    for (const std::string& kind : c.materials) {
      // Each kind must be one of the four names listed at the table; with another name the pointer
      // would still be null at setName.
      std::unique_ptr<BaseMaterial> material;
      if (kind == "concrete") material = std::make_unique<ConcreteMaterial>();
      if (kind == "steel") material = std::make_unique<SteelMaterial>();
      if (kind == "prestress") material = std::make_unique<PrestressMaterial>();
      if (kind == "plain") material = std::make_unique<BaseMaterial>();
      material->setName(kind);
      // The address is kept before ownership moves to the model, for the comparison at the end of
      // the case.
      materials.push_back(material.get());
      input().insertMaterial(std::move(material), -1);
    }
    // Each case gets its own editor and never calls ok(), so no span reaches the model and none
    // there refers to a material that the next case removes.
    SpansEditor editor(input(), pages, sink);
    box.texts.clear();
    ASSERT_EQ(editor.newSpan(), c.taken >= 0);
    if (c.taken < 0) {
      // A section exists this time, so only the paragraph about materials is expected.
      EXPECT_EQ(box.texts, std::vector<std::string>{missingForNewSpan(true, false)});
      continue;
    }
    ASSERT_EQ(editor.chain().size(), 1u);
    // A new span holds two material entries, both the same object. For "steel after strand" taken
    // is 1, so both must be the steel, although a concrete follows it.
    EXPECT_EQ(editor.span(editor.chain().front()).getMaterials(),
              (std::vector<BaseMaterial*>(2, materials[static_cast<std::size_t>(c.taken)])));
  }
}

TEST_F(SpansTest, CopyOfSpan3ProposesSpan1) {
  openExample();
  // Rename the example's first span so that "Span 1" is free.
  SpansEditor editor(input(), pages, sink);
  editor.showSpan(0);
  editor.labelText = "Abutment span";
  // Moving to another span commits the rename, and only then is "Span 1" free.
  ASSERT_TRUE(editor.selectSpan(2));
  EXPECT_EQ(editor.labelText, "Span 3");
  ASSERT_TRUE(editor.copySpan());
  // The names in use are "Abutment span", "Span 2" and "Span 3". The copy takes the free number 1
  // rather than going on to 4 or building on the name of its source.
  EXPECT_EQ(editor.labelText, "Span 1");
  EXPECT_TRUE(editor.newSpanFlag);
}

TEST_F(SpansTest, BuildChecksAgainstTheSpanLength) {
  openExample();
  SpansEditor editor(input(), pages, sink);
  editor.showSpan(0);
  // The length left as shown is the span's own.
  const double L = input().getSpan(0)->getLength();
  const double B = length("2 ft");
  const double E = length("3 ft");
  const std::string outsideBounds = "Section change distance is outside the span bounds";
  const struct {
    const char* what;
    std::function<void(SpanValues&)> change;
    std::string result;
  } cases[] = {
      {"a section change at L",
       [&](SpanValues& v) {
         // The bound is inclusive: a change exactly at L passes, while the next row's L * 1.0001,
         // 100.01 for a length of 100, fails.
         v.sectionDistances = {-1.0, L, L, -1.0};
       },
       "OK"},
      {"a section change above L",
       [&](SpanValues& v) {
         v.sectionDistances = {-1.0, L * 1.0001, L * 1.0001, -1.0};
       },
       outsideBounds},
      {"a negative section change",
       [&](SpanValues& v) {
         // The outer entries are -1 in the passing row as well, so it is the -0.5 in the middle
         // that is refused.
         v.sectionDistances = {-1.0, -0.5, -0.5, -1.0};
       },
       outsideBounds},
      {"a material change above L",
       [&](SpanValues& v) {
         v.materialDistances = {-1.0, L + 1.0, L + 1.0, -1.0};
       },
       "Material change distance is outside the span bounds"},
      {"B + E = L",
       [&](SpanValues& v) {
         // The rigid ends add up to exactly L and leave no flexible part, so equality is already
         // refused here, unlike at the section change bound.
         v.rigidBegin = L / 2;
         v.rigidEnd = L / 2;
       },
       "Effective dimensions add to more than the span length - check geometry tab"},
      {"hinges at B and L - E",
       [&](SpanValues& v) {
         v.rigidBegin = B;
         v.rigidEnd = E;
         v.numHinges = 2;
         // The flexible part includes both of its ends. With L = 100 ft it runs from 2 ft to 97
         // ft, and a hinge may stand on either.
         v.hinges[0].distance = B;
         v.hinges[1].distance = L - E;
       },
       "OK"},
      {"equal hinges",
       [&](SpanValues& v) {
         // Two hinges at one place are accepted; only a first hinge beyond the second is refused,
         // as in the L / 2 and L / 3 row below.
         v.numHinges = 2;
         v.hinges[0].distance = L / 2;
         v.hinges[1].distance = L / 2;
       },
       "OK"},
      {"hinge 1 in the rigid end",
       [&](SpanValues& v) {
         v.rigidBegin = B;
         v.numHinges = 1;
         // At 1 ft the hinge is within the span but inside the 2 ft rigid end, so the message
         // speaks of the flexible part and not of the bounds.
         v.hinges[0].distance = B / 2;
       },
       "Hinge 1 is outside the flexible part of the span"},
      {"hinge 1 beyond L",
       [&](SpanValues& v) {
         v.numHinges = 1;
         // This hinge is outside the flexible part too, yet the message about the span bounds is
         // the one expected.
         v.hinges[0].distance = L + 1.0;
       },
       "Hinge 1 distance is outside the span bounds"},
      {"an unused hinge 2 beyond L",
       [&](SpanValues& v) {
         v.numHinges = 1;
         v.hinges[0].distance = 1.0;
         // With numHinges at 1 the second entry is not checked when the span is built, however far
         // out it lies.
         v.hinges[1].distance = L + 1.0;
       },
       "OK"},
      {"hinge 2 beyond L",
       [&](SpanValues& v) {
         v.numHinges = 2;
         v.hinges[0].distance = 1.0;
         v.hinges[1].distance = L + 1.0;
       },
       "Hinge 2 distance is outside the span bounds"},
      {"hinge 1 after hinge 2",
       [&](SpanValues& v) {
         v.numHinges = 2;
         v.hinges[0].distance = L / 2;
         v.hinges[1].distance = L / 3;
       },
       "Hinge 1 distance is greater than hinge 2 distance"},
      {"a user result in the rigid end",
       [&](SpanValues& v) {
         v.rigidEnd = E;
         // For L = 100 ft and E = 3 ft this is 98.5 ft, past the end of the flexible part at 97 ft
         // but still within the span.
         v.userResults = {L - E / 2};
       },
       "User result is outside the flexible part of the span"},
      {"a user node beyond L", [&](SpanValues& v) { v.userNodes = {L + 1.0}; },
       "User node distance is outside the span bounds"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // Showing the span again resets the pages, so a row does not inherit the changes of the row
    // before it.
    editor.showSpan(0);
    pages.edit(row.change);
    Span built;
    EXPECT_EQ(editor.buildSpan(built), row.result);
  }
  editor.showSpan(0);
  editor.lengthText = "0 ft";
  Span built;
  EXPECT_EQ(editor.buildSpan(built), "Span length must be positive");
  // The length must be valid again, so that the error reported by the pages is what stops the
  // build. It comes back word for word.
  editor.lengthText = "100 ft";
  pages.error = "Distance to hinge is negative";
  EXPECT_EQ(editor.buildSpan(built), "Distance to hinge is negative");
}

TEST_F(SpansTest, ANegativeSecondHingeBlocksTheCommitWithOneHinge) {
  openExample();
  // The real sheet is needed here, since RecordPages accepts any value unless a test sets an error
  // itself.
  DlsSpan sheet(&input());
  sheet.embed();
  SheetSpanPages real(sheet);
  SpansEditor editor(input(), real, sink);
  editor.showSpan(0);
  sheet.hingePage.setText(DlpSpanHinge::kIds[0].distance, "0 ft");
  sheet.hingePage.pickEntry(DlpSpanHinge::IDC_COUNT, 1);
  // The count is one hinge, yet the negative distance typed for the second is still refused. The
  // pages check their fields separately from buildSpan, which ignores an unused second hinge.
  sheet.hingePage.setText(DlpSpanHinge::kIds[1].distance, "-5 ft");
  // Selecting another span commits the current one first. When that fails, the selection stays and
  // nothing is queued.
  EXPECT_FALSE(editor.selectSpan(1));
  EXPECT_EQ(box.texts.back(), "Distance to hinge is negative");
  EXPECT_EQ(editor.currentPosition(), 0);
  EXPECT_EQ(editor.pendingCount(), 0);
}

TEST_F(SpansTest, ASpanThatReinforcementUsesIsNeitherDetachedNorDeleted) {
  openExample();
  SpansEditor editor(input(), pages, sink);
  editor.showSpan(1);
  // The test depends on the example having reinforcement that uses its second span.
  ASSERT_TRUE(input().isSpanUsed(input().getSpan(1)));
  // No picker is needed, because the refusal comes before anyone would be asked where to attach.
  EXPECT_FALSE(editor.attachOrDetach(nullptr));
  EXPECT_EQ(box.texts, std::vector<std::string>{spanUsedMessage()});
  EXPECT_TRUE(editor.isAttached(1));
  EXPECT_EQ(editor.pendingCount(), 0);
}

TEST_F(SpansTest, DetachAndAttachRelinkTheChain) {
  addShapeAndMaterial();
  {
    // The first editor makes the three spans and hands them to the model; the second one then
    // starts from the model with an empty queue.
    SpansEditor maker(input(), pages, sink);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(maker.newSpan());
    ASSERT_TRUE(maker.ok());
  }
  SpansEditor editor(input(), pages, sink);
  ASSERT_EQ(names(editor), (std::vector<std::string>{"Span 1", "Span 2", "Span 3"}));
  int pickerCalls = 0;
  // Counts how often the editor asks for a place, and declines each time.
  const SpansEditor::AttachPicker never = [&](const std::vector<Span*>&, Span&, int&, int&) {
    ++pickerCalls;
    return false;
  };
  // The middle span: its neighbours join.
  editor.showSpan(1);
  EXPECT_EQ(editor.attachCaption(), "Detach");
  ASSERT_TRUE(editor.attachOrDetach(never));
  EXPECT_EQ(names(editor), (std::vector<std::string>{"Span 1", "Span 3"}));
  // Attached spans come first in bridge order, then the detached ones, marked after a tab. The
  // list position of a span therefore changes when it is detached.
  EXPECT_EQ(editor.listLines(), (std::vector<std::string>{"Span 1", "Span 3", "Span 2\tDetached"}));
  EXPECT_EQ(editor.attachCaption(), "Attach...");
  EXPECT_TRUE(editor.canDelete());
  // The first span: the next one becomes first.
  editor.showSpan(0);
  ASSERT_TRUE(editor.attachOrDetach(never));
  EXPECT_EQ(names(editor), std::vector<std::string>{"Span 3"});
  // Span 3 has moved up to position 0, so this detaches the last span left in the chain.
  editor.showSpan(0);
  ASSERT_TRUE(editor.attachOrDetach(never));
  EXPECT_TRUE(editor.chain().empty());
  EXPECT_EQ(pickerCalls, 0);
  // Attaching into the empty chain asks nobody.
  editor.showSpan(editor.listPositionOf(1));
  // With no span in the chain there is only one possible place, so the attach succeeds although
  // this picker would have declined.
  ASSERT_TRUE(editor.attachOrDetach(never));
  EXPECT_EQ(names(editor), std::vector<std::string>{"Span 2"});
  EXPECT_EQ(pickerCalls, 0);
  // A declined picker changes nothing.
  editor.showSpan(editor.listPositionOf(0));
  // Span 2 is in the chain now, so there is a choice of place and the picker is asked for the
  // first time.
  EXPECT_FALSE(editor.attachOrDetach(never));
  EXPECT_EQ(pickerCalls, 1);
  // Three detaches and one attach; the declined attach added no command.
  EXPECT_EQ(editor.pendingCount(), 4);
}

TEST_F(SpansTest, ALabelOnlyChangeQueuesOneSpanCmdDifferingOnlyInTheName) {
  openExample();
  SpansEditor editor(input(), pages, sink);
  editor.showSpan(1);
  editor.labelText = "Main span";
  ASSERT_TRUE(editor.selectSpan(0));
  ASSERT_EQ(editor.pendingCount(), 1);
  // The cast is unchecked and relies on the queued command being an edit of the span collection,
  // which is what a changed label produces.
  const auto& command = static_cast<const CollectionCmd<Span>&>(editor.pending(0));
  ASSERT_NE(command.getOldCopy(), nullptr);
  ASSERT_NE(command.getNewCopy(), nullptr);
  EXPECT_EQ(command.getOldCopy()->getName(), "Span 2");
  EXPECT_EQ(command.getNewCopy()->getName(), "Main span");
  // Works on copies, since the command's own are const. With the old name put back, equal
  // fingerprints show that nothing but the name differed.
  Span renamedBack(*command.getNewCopy());
  renamedBack.setName("Span 2");
  Span old(*command.getOldCopy());
  EXPECT_EQ(fingerprint(renamedBack), fingerprint(old));
  // Showing a span and leaving it untouched queues nothing more.
  ASSERT_TRUE(editor.selectSpan(2));
  ASSERT_TRUE(editor.selectSpan(1));
  EXPECT_EQ(editor.pendingCount(), 1);
}

TEST_F(SpansTest, ADuplicateLabelKeepsTheSelection) {
  openExample();
  SpansEditor editor(input(), pages, sink);
  editor.showSpan(0);
  editor.labelText = "Span 3";
  EXPECT_FALSE(editor.selectSpan(1));
  EXPECT_EQ(box.texts, std::vector<std::string>{"This name has already been used"});
  EXPECT_EQ(editor.currentPosition(), 0);
  // A label made only of blanks counts as empty.
  editor.labelText = "  ";
  EXPECT_FALSE(editor.selectSpan(1));
  EXPECT_EQ(box.texts.back(), "Please enter a name");
  // A span may keep its own name. With the label valid again, the negative length is the next
  // thing to be refused.
  editor.labelText = "Span 1";
  editor.lengthText = "-4 ft";
  EXPECT_FALSE(editor.selectSpan(1));
  EXPECT_EQ(box.texts.back(), "Length must be positive");
  EXPECT_EQ(editor.pendingCount(), 0);
}

TEST_F(SpansTest, AScriptedSessionReachesTheModelInChainOrderAndUndoesToTheStart) {
  openExample();
  const std::vector<std::string> spansBefore = modelSpans();
  const std::vector<std::string> chainBefore = modelChain();
  SpansEditor editor(input(), pages, sink);
  // Between the first and the second span of the chain.
  const SpansEditor::AttachPicker between = [](const std::vector<Span*>& chain, Span&, int& behind,
                                               int& ahead) {
    behind = 0;
    // -1 stands for no span ahead, for a chain with a single span in it.
    ahead = chain.size() > 1 ? 1 : -1;
    return true;
  };
  editor.showSpan(0);
  ASSERT_TRUE(editor.newSpan());                             // Span 4 at the end
  ASSERT_TRUE(editor.copySpan());                            // Span 5 at the end
  ASSERT_TRUE(editor.attachOrDetach(between));               // Span 5 detached
  ASSERT_TRUE(editor.attachOrDetach(between));               // and back between the first two
  ASSERT_TRUE(editor.selectSpan(editor.listPositionOf(3)));  // Span 4
  ASSERT_TRUE(editor.attachOrDetach(between));               // detached
  ASSERT_TRUE(editor.deleteSpan());                          // and deleted
  // Taken before ok(), so the model is compared with the order that the editor showed. The chain
  // goes from 1, 2, 3, 4, 5 to 1, 5, 2, 3, 4 when Span 5 is put back, and then loses Span 4.
  const std::vector<std::string> expected = names(editor);
  EXPECT_EQ(expected, (std::vector<std::string>{"Span 1", "Span 5", "Span 2", "Span 3"}));
  ASSERT_TRUE(editor.ok());
  EXPECT_EQ(modelChain(), expected);
  // Three spans, two added and one deleted.
  EXPECT_EQ(input().getNumSpans(), 4);

  // Undoes as many steps as the sink received commands, so the count stays right however the
  // editor groups its queue.
  document->undoCommands(static_cast<int>(sink.descriptions.size()));
  EXPECT_EQ(modelChain(), chainBefore);
  EXPECT_EQ(modelSpans(), spansBefore);
}

QListWidget& spanList(Dialog& dialog) {
  return *static_cast<QListWidget*>(dialog.GetDlgItem(DlgSpan::IDC_LIST));
}

TEST_F(SpansTest, TheDialogDrivenByIdHandsTheQueueOver) {
  openExample();
  // The script is only stored here; it runs when DoModal opens the dialog further down, so
  // setInitialSpan has already taken effect.
  scriptModal(DlgSpan::kTemplateId, [&](Dialog& window) {
    auto& dialog = static_cast<DlgSpan&>(window);
    EXPECT_EQ(window.windowTitle().toStdString(), "Spans");
    EXPECT_EQ(spanList(window).count(), 3);
    // The second span is selected because the dialog was given 1 as its initial span.
    EXPECT_EQ(window.controlText(DlgSpan::IDC_LABEL), "Span 2");
    EXPECT_EQ(window.controlText(DlgSpan::IDC_ATTACH), "Detach");
    EXPECT_EQ(dialog.sheetView().geometry(), window.GetDlgItem(DlgSpan::IDC_PLACEHOLDER)->geometry());
    EXPECT_EQ(dialog.sheetView().tabs()->count(), 6);
    // The cross-section page previews the span's section: its outline in dark green.
    const QImage page = dialog.sheetView().pageView(0).grab().toImage();
    int outline = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QRgb pixel = page.pixel(x, y);
        // A pixel counts when green is at least 100 and red and blue are both below 80: (0, 128,
        // 0) does, black and white do not.
        outline += qGreen(pixel) >= 100 && qRed(pixel) < 80 && qBlue(pixel) < 80 ? 1 : 0;
      }
    EXPECT_GT(outline, 100);
    saveScreenshot(window, "spans");
    dialog.sheet().setActivePage(3);
    saveScreenshot(window, "spans-hinges");
    window.typeText(DlgSpan::IDC_LABEL, "Main span");
    // The list follows the label as it is typed, before the change is committed.
    EXPECT_EQ(spanList(window).item(1)->text().toStdString(), "Main span");
    window.typeText(DlgSpan::IDC_LENGTH, "130 ft");
    window.chooseEntry(DlgSpan::IDC_LIST, 0);
    EXPECT_EQ(window.controlText(DlgSpan::IDC_LABEL), "Span 1");
    // A bad length keeps the selection.
    window.typeText(DlgSpan::IDC_LENGTH, "0 ft");
    // The list has already moved to the new row when the length is refused, so the dialog must set
    // the row back.
    window.chooseEntry(DlgSpan::IDC_LIST, 2);
    EXPECT_EQ(box.texts.back(), "Length must be positive");
    EXPECT_EQ(spanList(window).currentRow(), 0);
    // New commits the current span first, so the refused length has to be replaced by a valid one.
    window.typeText(DlgSpan::IDC_LENGTH, "90 ft");
    window.clickButton(DlgSpan::IDC_NEW);
    // "Span 2" is free again since the rename.
    EXPECT_EQ(window.controlText(DlgSpan::IDC_LABEL), "Span 2");
    EXPECT_EQ(spanList(window).count(), 4);
    window.clickButton(IDOK);
  });
  DlgSpan dialog(manager(), sink);
  dialog.setInitialSpan(1);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The rename, both lengths and the new span arrive as one command, named after the first edit.
  EXPECT_EQ(sink.descriptions,
            (std::vector<std::string>{"Main span"}));
  EXPECT_EQ(input().getSpan(1)->getName(), "Main span");
  // The typed text passes through unit conversion, so the lengths are compared within a small
  // tolerance.
  EXPECT_NEAR(input().getSpan(1)->getLength(), length("130 ft"), 1e-9);
  EXPECT_NEAR(input().getSpan(0)->getLength(), length("90 ft"), 1e-9);
  EXPECT_EQ(modelChain(), (std::vector<std::string>{"Span 1", "Main span", "Span 3", "Span 2"}));
}

TEST_F(SpansTest, CancelDropsTheQueue) {
  openExample();
  scriptModal(DlgSpan::kTemplateId, [&](Dialog& window) {
    window.typeText(DlgSpan::IDC_LABEL, "Renamed");
    // Apply sends the queue to the document at once, so a later Cancel no longer reaches the
    // rename.
    window.clickButton(DlgSpan::IDC_APPLY);
    window.typeText(DlgSpan::IDC_LENGTH, "77 ft");
    // Choosing another span moves the new length from the field into the queue, so Cancel has a
    // queued change to drop and not just unread text.
    window.chooseEntry(DlgSpan::IDC_LIST, 1);
    window.clickButton(IDCANCEL);
  });
  // No initial span is set here, and the edits land on the first one.
  DlgSpan dialog(manager(), sink);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Apply handed the rename over; the length change went with Cancel.
  EXPECT_EQ(sink.descriptions, std::vector<std::string>{"Renamed"});
  EXPECT_EQ(input().getSpan(0)->getName(), "Renamed");
}

}  // namespace spans_test
