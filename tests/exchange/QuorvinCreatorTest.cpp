// The bent XML file: number and line forms, the program head, the materials and shapes of the
// pier model, escaping of names, and what a failed export leaves on the disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "core/XMLParser.h"
#include "exchange/BentModelFixture.h"
#include "exchange/GoldenLines.h"
#include "exchange/QuorvinCreator.h"
#include "loads/LoadManager.h"
#include "model/GeneralData.h"
#include "model/GeneralDataMisc.h"
#include "model/GeneralID.h"
#include "support/ModelEnvironment.h"
#include "support/TempFiles.h"

namespace quorvin_creator_test {

using namespace bent_test;

TEST(QuorvinNumbers, RealsAndLineForms) {
  // Whole values keep a trailing ".0". The cases bracket the change to exponent form: 1.5e-5 is
  // still written out as 0.000015, while 1.5e-6 becomes 1.5e-06 with a two-digit exponent.
  const struct {
    double value;
    const char* text;
  } cases[] = {{30.0, "30.0"},      {0.0, "0.0"},         {1.5, "1.5"},
               {0.75, "0.75"},      {0.0001, "0.0001"},   {1e-6, "1.0e-06"},
               {1.5e-6, "1.5e-06"}, {1.5e-5, "0.000015"}, {-2.5, "-2.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(realToString(c.value), c.text);
  }

  // The writer keeps the stack of open blocks itself: closeBlock takes no name, and the indent is
  // three blanks for each block still open. A list is a block too, with its count on the opening
  // line and its items as vec0, vec1 and so on.
  QuorvinLineWriter xml;
  xml.openBlock("Root");
  xml.writeRealList("SpanLengths", {30.0, 45.5});
  // An empty list still gets its opening line with the count 0 and its closing line, so the
  // element is present in the file.
  xml.writeIntegerList("Empty", {});
  xml.openBlockWithInteger("Shape", 3);
  xml.writeBool("Flag", false);
  // The three markup characters are escaped and the double quotes stay as they are, which element
  // text allows. The CR LF pair turns into one blank, not two.
  xml.writeLeaf("Name", "a<b>&\"c\"\r\nd");
  xml.closeBlock();
  xml.closeBlock();
  xml.closeBlock();  // nothing left open: no line
  const Lines expected = {"<Root>",
                          "   <SpanLengths>2",
                          "      <vec0>30.0</vec0>",
                          "      <vec1>45.5</vec1>",
                          "   </SpanLengths>",
                          "   <Empty>0",
                          "   </Empty>",
                          "   <Shape>3",
                          "      <Flag>false</Flag>",
                          "      <Name>a&lt;b&gt;&amp;\"c\" d</Name>",
                          "   </Shape>",
                          "</Root>"};
  EXPECT_EQ(xml.lines(), expected);
  EXPECT_EQ(QuorvinCreator::unitName("\u00b0"), "deg");
  EXPECT_EQ(QuorvinCreator::unitName("\u00b0F"), "oF");
  EXPECT_EQ(QuorvinCreator::unitName("\u00b0C"), "oC");
  EXPECT_EQ(QuorvinCreator::unitName("rad"), "rad");
}

// Element names and texts of a parsed file, by element name in document order.
class ElementTexts : public XMLParser {
 public:
  // A multimap because names repeat: Name occurs in materials and in shapes. Equal keys keep the
  // order in which they were inserted.
  std::multimap<std::string, std::string> texts;
  int elements = 0;

 protected:
  // The exported format puts its data in element text, so an attribute counts as a test failure;
  // being an EXPECT, it lets the parse go on. Clearing text_ here drops what the parent had
  // collected before this child.
  void startElement(const std::string& name, const Attributes& attributes) override {
    ++elements;
    EXPECT_TRUE(attributes.empty());
    current_ = name;
    text_.clear();
  }
  // Appends rather than assigns, so a text delivered in several pieces, for instance around an
  // escaped character, comes out whole.
  void characterData(const std::string& text) override { text_ += text; }
  // Stores leaf elements alone. In <Shape>0<Name>Cap</Name></Shape> the end of Name stores "Cap"
  // and empties current_, so the end of Shape matches nothing and its "0" is not kept.
  void endElement(const std::string& name) override {
    if (name == current_) texts.emplace(name, text_);
    current_.clear();
  }

 private:
  std::string current_;
  std::string text_;
};

class QuorvinTest : public ModelTest {
 protected:
  // Gives each test a US LRFD model. A test that needs other units or another specification calls
  // start again before it builds anything.
  QuorvinTest() { start(ModelEnvironment::kUS, SpecKind::LrfdUS); }

  // Can be called repeatedly within a test. It replaces the whole model, so names, materials,
  // shapes and bents made earlier must be made again, and the pointers kept in the fixture must be
  // set anew through twoColumnBent.
  void start(int units, SpecKind spec) {
    // The old model goes first because it was built on the manager that the next line resets.
    model_.reset();
    environment().manager().reset();
    use(units, spec);
    environment().manager().setStage(AnalysisStage::started);
    model_ = std::make_unique<BentModel>(environment().manager());
  }

  BentModel& model() { return *model_; }

  // A 30 ft rectangle cap on two 20 ft columns of 4 ft circles.
  Bent* twoColumnBent(double skewDegrees = 0.0) {
    // The concrete and both sections are kept in members so that tests can rename or invalidate
    // them later. The cap is not attached to the bent here; it is handed to the creator
    // separately.
    concrete_ = model().concrete("Deck Concrete");
    cap_ = model().rectangle("Cap", 30.0, 5.0);
    pier_ = model().circle("Pier Circle", 4.0);
    Bent* bent = model().bent("Bent 2", skewDegrees);
    model().column(bent, "Left", -6.0, 20.0, pier_, concrete_);
    model().column(bent, "Right", 6.0, 20.0, pier_, concrete_);
    return bent;
  }
  void nameBridge(const std::string& name) {
    GeneralID* id = model().input().getGeneralID();
    // In a helper, a failed ASSERT returns from the helper alone; the calling test is marked as
    // failed but carries on.
    ASSERT_NE(id, nullptr);
    // The identity is read, changed and written back as a whole, so that its other fields keep
    // their values.
    BridgeIdentity identity = id->getIdentity();
    identity.Name = name;
    id->setIdentity(identity);
  }

  // Runs a complete export into memory: setup has to come before write. A test that wants the
  // cap's index or length afterwards passes its own creator as keep; otherwise a local one is used
  // and dropped.
  Lines written(Bent* bent, BaseShape* cap, QuorvinCreator* keep = nullptr) {
    QuorvinCreator local;
    QuorvinCreator& creator = keep != nullptr ? *keep : local;
    creator.setup(bent, cap, 7.5, true, 0.3);
    Lines lines;
    creator.write(lines);
    return lines;
  }

  std::unique_ptr<BentModel> model_;
  // These three are null until twoColumnBent has run, so a test calls it before it uses them.
  ConcreteMaterial* concrete_ = nullptr;
  RectangleShape* cap_ = nullptr;
  CircleShape* pier_ = nullptr;
};

// The lines up to the end of PierSettings.
Lines head(const Lines& lines) {
  const long end = indexOf(lines, "   </PierSettings>");
  // Without the closing line the whole text is returned, so a comparison or failure message shows
  // what was written instead of nothing. The + 1 keeps the closing line itself.
  return end < 0 ? lines : Lines(lines.begin(), lines.begin() + end + 1);
}

// The bridge is named, so the golden head covers the form with the bridge in Title and the bent in
// Info.
TEST_F(QuorvinTest, HeadInUSUnits) {
  nameBridge("Example Bridge");
  Bent* bent = twoColumnBent();
  exchange_test::expectGoldenFile("quorvin-head-us.qvn",
                                  exchange_test::joinedLines(head(written(bent, cap_))));
}

TEST_F(QuorvinTest, HeadInSIUnits) {
  // Must come before nameBridge and twoColumnBent, because it discards the model the constructor
  // made and anything put into it.
  start(ModelEnvironment::kSI, SpecKind::LrfdSI);
  nameBridge("Example Bridge");
  Bent* bent = twoColumnBent();
  exchange_test::expectGoldenFile("quorvin-head-si.qvn",
                                  exchange_test::joinedLines(head(written(bent, cap_))));
}

TEST_F(QuorvinTest, LfdDocument) {
  start(ModelEnvironment::kUS, SpecKind::Lfd);
  Bent* bent = twoColumnBent();
  const Lines lines = written(bent, cap_);
  EXPECT_TRUE(holds(lines, "      <SpecificationType>LFD</SpecificationType>"));
  EXPECT_TRUE(holds(lines, "      <ModifyVwithT>false</ModifyVwithT>"));
}

TEST_F(QuorvinTest, SkewMessageOncePerExportAndTheExportGoesOn) {
  Bent* bent = twoColumnBent();
  // The setting alone raises the message; the bent itself has a skew of 0.
  model().input().getGeneralDataMisc()->setSpecStraight(1);
  // The pump has to exist before the export starts in order to catch its messages. The whole list
  // is compared, so a second copy of the message or any other one fails the test.
  RecordingPump pump;
  const Lines lines = written(bent, cap_);
  EXPECT_EQ(pump.all,
            std::vector<std::string>{"Skew effects are included .\r\nExport to Quorvin may create unexpected "
                                     "results."});
  // The root's closing line shows that writing ran to the end after the message.
  EXPECT_EQ(lines.back(), "</Quorvin>");
}

TEST_F(QuorvinTest, SeismicZoneIsTheZoneNumber) {
  Bent* bent = twoColumnBent();
  GeneralData* general = model().input().getGeneralData();
  // A zone text without a number still yields the element, with empty content. The binding is
  // called written_ because the plain name would hide the written() helper that the loop calls.
  for (const auto& [zone, written_] : std::vector<std::pair<std::string, std::string>>{
           {"Seismic Zone 3", "3"}, {"Seismic Zone ", ""}, {"", ""}}) {
    SCOPED_TRACE(zone);
    general->setSeismicZone(zone);
    EXPECT_TRUE(holds(written(bent, cap_), "      <SeismicZone>" + written_ + "</SeismicZone>"));
  }
}

TEST_F(QuorvinTest, MaterialsInUserUnits) {
  // The arbitrary material is created first, yet the concrete below gets index 0 and the count is
  // 2: it is left out and uses up no number. The second entry is Rebar 1, which the export
  // supplies when the model has no steel.
  model().arbitraryMaterial("Soil");
  Bent* bent = twoColumnBent();
  const Lines materials = block(written(bent, cap_), "      <PierMaterials>2", "      </PierMaterials>");
  ASSERT_FALSE(materials.empty());
  // Skips the list's opening line and takes the fifteen lines of the first material. Entries 7, 11
  // and 12 are copied from the output into the expected list, so the comparison pins the other
  // twelve; entry 7 has its tag checked separately. Stresses are in kip/ft2: 4 ksi times 144 is
  // 576.
  const Lines concrete(materials.begin() + 1, materials.begin() + 16);
  const Lines expected = {"         <Material>0",
                          "            <Type>MaterialConcrete</Type>",
                          "            <Name>Deck Concrete</Name>",
                          "            <Density>0.15</Density>",
                          "            <Poissons>0.2</Poissons>",
                          "            <Emodulus>518400.0</Emodulus>",
                          "            <Fpc>576.0</Fpc>",
                          concrete[7],
                          "            <Strain>0.003</Strain>",
                          "            <Zcrack>1560.0</Zcrack>",
                          "            <Exposure>0.75</Exposure>",
                          concrete[11],
                          concrete[12],
                          "            <UserEmod>true</UserEmod>",
                          "         </Material>"};
  EXPECT_EQ(concrete, expected) << shown(materials);
  EXPECT_EQ(concrete[7].substr(0, 17), "            <Fci>");
  EXPECT_TRUE(holds(materials, "            <Name>Rebar 1</Name>"));
  EXPECT_TRUE(holds(materials, "         <Material>1"));
  EXPECT_TRUE(holds(materials, "            <Fy>8640.0</Fy>"));  // 60 ksi in kip/ft2
  EXPECT_EQ(indexOf(materials, "            <Name>Soil</Name>"), -1);
}

TEST_F(QuorvinTest, MaterialsInSIUnits) {
  start(ModelEnvironment::kSI, SpecKind::LrfdSI);
  Bent* bent = twoColumnBent();
  // With a steel in the model Rebar 1 is no longer supplied, so the count stays at 2: the concrete
  // and this steel.
  model().steel("Grade 60");
  const Lines lines = written(bent, cap_);
  EXPECT_TRUE(holds(lines, "      <PierMaterials>2"));
  // The US test's 0.15 kip/ft3 expressed in kN/m3.
  EXPECT_TRUE(holds(lines, "            <Density>23.5631195769369</Density>"));
  EXPECT_TRUE(holds(lines, "            <Zcrack>23000.0</Zcrack>"));
  EXPECT_EQ(indexOf(lines, "            <Name>Rebar 1</Name>"), -1);
}

TEST_F(QuorvinTest, ShapesAndTheCap) {
  // Created before the other sections but written last, after the rectangle and the circle, so the
  // index does not follow the order of creation. An arbitrary section is exported as a slab with a
  // width and a depth.
  ArbitraryShape* drawn = model().arbitrary("Drawn", 2.0, 1.0, true);
  Bent* bent = twoColumnBent();
  QuorvinCreator creator;
  const Lines lines = written(bent, drawn, &creator);
  const Lines shapes = block(lines, "      <PierShapes>3", "      </PierShapes>");
  const Lines expected = {"      <PierShapes>3",
                          "         <Shape>0",
                          "            <Type>ShapeRectangle</Type>",
                          "            <Name>Cap</Name>",
                          "            <Width>30.0</Width>",
                          "            <Depth>5.0</Depth>",
                          "         </Shape>",
                          "         <Shape>1",
                          "            <Type>ShapeCircle</Type>",
                          "            <Name>Pier Circle</Name>",
                          "            <Diameter>4.0</Diameter>",
                          "         </Shape>",
                          "         <Shape>2",
                          "            <Type>ShapeSlab</Type>",
                          "            <Name>Drawn</Name>",
                          shapes.size() > 15 ? shapes[15] : "",
                          shapes.size() > 16 ? shapes[16] : "",
                          "         </Shape>",
                          "      </PierShapes>"};
  EXPECT_EQ(shapes, expected) << shown(lines);
  // An ASSERT, because the lines below index entries 15 and 16 directly.
  ASSERT_EQ(shapes.size(), expected.size());
  EXPECT_EQ(shapes[15].substr(0, 19), "            <Width>");
  // Twelve blanks and the seven characters of <Width> make 19, so the number starts there, and
  // stod stops at the closing tag. The value is compared with a tolerance since the section's size
  // is computed and its last digits may vary.
  EXPECT_NEAR(std::stod(shapes[15].substr(19)), 2.0, 1e-12);
  EXPECT_NEAR(std::stod(shapes[16].substr(19)), 1.0, 1e-12);
  // The creator reports the position of the section passed as cap, here the drawn one, and not
  // that of the rectangle named Cap.
  EXPECT_EQ(creator.getCapShapeIndex(), 2);
  EXPECT_NEAR(creator.getCapLength(), 2.0, 1e-12);
}

TEST_F(QuorvinTest, BoxGirderShape) {
  Bent* bent = twoColumnBent();
  BoxGirderShape* box = model().boxGirder("Box Cap");
  const Lines lines = written(bent, box);
  EXPECT_TRUE(holds(lines, "      <SupportType>integG</SupportType>"));
  const long at = indexOf(lines, "            <Type>ShapeBoxGirder</Type>");
  ASSERT_GE(at, 0) << shown(lines);
  // Starts after the Type and Name lines and takes 34 lines: 31 up to the end of the shape and
  // three beyond it. Entries copied from the output, such as tail[20] and tail[31], hold a place
  // without being checked; tail[2] gets a check of its tag below.
  const Lines tail(lines.begin() + at + 2, lines.begin() + at + 36);
  const Lines expected = {"            <Width>40.0</Width>",
                          "            <Depth>6.0</Depth>",
                          tail[2],
                          "            <BotSlabThick>0.5</BotSlabThick>",
                          "            <LftOverhangWidth>6.0</LftOverhangWidth>",
                          "            <LftOverhangIthick>1.0</LftOverhangIthick>",
                          "            <LftOverhangOthick>0.5</LftOverhangOthick>",
                          "            <LftSlant>1.0</LftSlant>",
                          "            <LftExtWebThick>1.0</LftExtWebThick>",
                          "            <RgtOverhangWidth>6.0</RgtOverhangWidth>",
                          "            <RgtOverhangIthick>1.0</RgtOverhangIthick>",
                          "            <RgtOverhangOthick>0.5</RgtOverhangOthick>",
                          "            <RgtSlant>1.0</RgtSlant>",
                          "            <RgtExtWebThick>1.0</RgtExtWebThick>",
                          "            <TopFilletWidth>0.0</TopFilletWidth>",
                          "            <TopFilletDepth>0.0</TopFilletDepth>",
                          "            <BotFilletWidth>0.0</BotFilletWidth>",
                          "            <BotFilletDepth>0.0</BotFilletDepth>",
                          "            <IntWebType>individual</IntWebType>",
                          "            <NumIntWebs>2</NumIntWebs>",
                          tail[20],
                          tail[21],
                          "            <IntWebThicks>2",
                          "               <vec0>1.0</vec0>",
                          "               <vec1>1.0</vec1>",
                          "            </IntWebThicks>",
                          "            <IntWebDists>2",
                          "               <vec0>9.5</vec0>",
                          "               <vec1>9.0</vec1>",
                          "            </IntWebDists>",
                          "         </Shape>",
                          tail[31],
                          tail[32],
                          tail[33]};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(tail[2].substr(0, 26), "            <TopSlabThick>");
}

TEST_F(QuorvinTest, SkewedCapIsLongerAlongTheBent) {
  Bent* bent = twoColumnBent(60.0);
  QuorvinCreator creator;
  const Lines lines = written(bent, cap_, &creator);
  // The 30 ft section is measured square to the skew, so its length along the bent is 30 / cos 60°
  // = 30 / 0.5 = 60.
  EXPECT_NEAR(creator.getCapLength(), 60.0, 1e-9);
  // The angle may come back from its conversions a hair off 60, so the neighbouring texts in the
  // last written digit are accepted as well.
  EXPECT_TRUE(holds(lines, "      <Skew>60.0</Skew>") ||
              holds(lines, "      <Skew>59.9999999999999</Skew>") ||
              holds(lines, "      <Skew>60.0000000000001</Skew>"))
      << shown(head(lines));
}

TEST_F(QuorvinTest, NamesCannotBreakTheFile) {
  Bent* bent = twoColumnBent();
  bent->setName("A<B & C");
  // A name that would close its own element and add another one if it were written unescaped.
  concrete_->setName("</Name><Injected>1</Injected><Name>");
  const Lines lines = written(bent, cap_);
  // No bridge name is set in this test, so the bent's name serves as the title and the Info list
  // is empty.
  EXPECT_TRUE(holds(lines, "      <Title>A&lt;B &amp; C</Title>"));
  EXPECT_TRUE(holds(lines, "      <Info>0"));
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  ElementTexts parsed;
  std::istringstream in(text);
  parsed.parse(in);
  EXPECT_EQ(parsed.texts.count("Injected"), 0u);
  EXPECT_EQ(parsed.texts.find("Title")->second, "A<B & C");
  bool found = false;
  // Name occurs once for each material and shape, so the whole range is searched for the text that
  // must come back unchanged.
  for (auto [at, end] = parsed.texts.equal_range("Name"); at != end; ++at)
    found = found || at->second == "</Name><Injected>1</Injected><Name>";
  EXPECT_TRUE(found);
}

// A name typed over two lines stays on its element's line, the break made one blank.
TEST_F(QuorvinTest, ALineBreakInANameIsOneBlank) {
  Bent* bent = twoColumnBent();
  // The three names use the three kinds of break, CR LF, LF and CR, and each has to become a
  // single blank.
  bent->setName("Bent\r\n2");
  concrete_->setName("Deck\nconcrete");
  pier_->setName("Pier\rcircle");
  const Lines lines = written(bent, cap_);
  EXPECT_TRUE(holds(lines, "      <Title>Bent 2</Title>")) << shown(head(lines));
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // Searched in the joined text without the indent, so the check does not depend on how deep the
  // elements lie.
  for (const char* name : {"<Name>Deck concrete</Name>", "<Name>Pier circle</Name>"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(QuorvinTest, NamedBridgeCarriesTheBentInInfo) {
  nameBridge("Bridge & Co");
  Bent* bent = twoColumnBent();
  const Lines lines = written(bent, cap_);
  EXPECT_TRUE(holds(lines, "      <Title>Bridge &amp; Co</Title>"));
  const long info = indexOf(lines, "      <Info>1");
  ASSERT_GE(info, 0);
  EXPECT_EQ(lines[static_cast<std::size_t>(info) + 1], "         <vec0>Bent 2</vec0>");
}

TEST_F(QuorvinTest, SetupRefusesMissingValues) {
  Bent* bent = twoColumnBent();
  // NaN is included because it compares false with everything, so a plain test for width <= 0
  // would let it through.
  for (const double width : {0.0, -2.0, std::nan("")}) {
    QuorvinCreator creator;
    EXPECT_THROW(creator.setup(bent, cap_, width, true, 0.0), MsgErrException);
  }
  QuorvinCreator creator;
  EXPECT_THROW(creator.setup(nullptr, cap_, 7.5, true, 0.0), MsgErrException);
  EXPECT_THROW(creator.setup(bent, nullptr, 7.5, true, 0.0), MsgErrException);
}

TEST_F(QuorvinTest, FileIsUtf8WithCrLfAndParses) {
  nameBridge("Pont \u00e9 \u2192");
  Bent* bent = twoColumnBent();
  test_support::TempFile file("bent.qvn");
  QuorvinCreator creator;
  creator.setup(bent, cap_, 7.5, true, 0.0);
  writeQuorvinFile(file.path(), creator);
  const std::string bytes = test_support::readText(file.path());
  // The declaration has 21 characters, and with CR LF that makes 23.
  EXPECT_EQ(bytes.substr(0, 23), "<?xml version='1.0'?>\r\n");
  EXPECT_NE(bytes.find("<Title>Pont \u00e9 \u2192</Title>\r\n"), std::string::npos);
  // Equal counts catch a bare LF that was written without its CR.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
  ElementTexts parsed;
  std::istringstream in(bytes);
  parsed.parse(in);
  EXPECT_EQ(parsed.texts.find("Title")->second, "Pont \u00e9 \u2192");
}

TEST_F(QuorvinTest, FailedExportLeavesTheTargetAsItWas) {
  Bent* bent = twoColumnBent();
  test_support::TempFile file("kept.qvn");
  test_support::writeText(file.path(), "old bytes");
  // The invalid concrete passes setup and makes write throw, so the failure falls in the middle of
  // the export.
  concrete_->invalidate();
  QuorvinCreator creator;
  creator.setup(bent, cap_, 7.5, true, 0.0);
  Lines lines{"kept"};
  EXPECT_THROW(creator.write(lines), MsgErrException);
  // The caller's lines are untouched after a throw: write neither clears them first nor leaves a
  // partial document in them.
  EXPECT_EQ(lines, Lines{"kept"});
  EXPECT_THROW(writeQuorvinFile(file.path(), creator), MsgErrException);
  EXPECT_EQ(test_support::readText(file.path()), "old bytes");
  // The temporary file beside the target must be gone too, not just the target preserved.
  EXPECT_FALSE(std::filesystem::exists(file.path() + ".saving"));
}

TEST_F(QuorvinTest, ModelWithoutMaterialsOrShapes) {
  // Declared before the creator, so it outlives the creator that receives its address.
  RectangleShape outside;  // a cap section the model does not hold
  outside.setName("Outside");
  outside.setWidth(30.0);
  outside.setDepth(5.0);
  outside.compute();
  Bent* bent = model().bent("Empty");
  QuorvinCreator creator;
  const Lines lines = written(bent, &outside, &creator);
  const long materials = indexOf(lines, "      <PierMaterials>1");
  ASSERT_GE(materials, 0) << shown(lines);
  // The count line is followed by the Material, Type and Name lines, hence + 3. Even an empty
  // model exports one material, the supplied rebar.
  EXPECT_EQ(lines[static_cast<std::size_t>(materials) + 3], "            <Name>Rebar 1</Name>");
  const long shapes = indexOf(lines, "      <PierShapes>0");
  ASSERT_GE(shapes, 0);
  EXPECT_EQ(lines[static_cast<std::size_t>(shapes) + 1], "      </PierShapes>");
  // A cap that is not among the exported shapes is reported as -1, and the export still completes.
  EXPECT_EQ(creator.getCapShapeIndex(), -1);
  EXPECT_TRUE(holds(lines, "      <Columns>0"));
}

}  // namespace quorvin_creator_test
