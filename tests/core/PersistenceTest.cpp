#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "core/AppObject.h"
#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"

namespace persistence_test {

using namespace persist_test;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

enum class Mode { Si = 0, Us = 1 };

const EnumMapping& modeMapping() {
  // The leading 2 is the number of value and name pairs that follow, so a further Mode needs both
  // its pair here and a higher count.
  static const EnumMapping mapping(2, 0, "SI", 1, "US");
  return mapping;
}

// The sample object of the document format: scalars, an enumeration, an owned child, a
// reference to it and a container of owned parts.
class Sample : public PersistentObject {
 public:
  // Frees what persist transfers as owned. The partner is left out because it refers to an object
  // owned elsewhere; in the sample document it equals child, and deleting it too would free that
  // part twice.
  ~Sample() override {
    delete child;
    for (Part* part : parts) delete part;
  }
  // The order of the calls is the order of the items in the document, and the golden file is
  // compared byte by byte, so moving a call or changing a key breaks that test. The argument true
  // marks ownership: Child is stored in full, while Partner, without it, becomes a reference by
  // identifier.
  void persist(Persistence& p) override {
    p.transferInt("Count", count);
    p.transferReal("Length", length);
    p.transferString("Title", title);
    p.transferEnum("Mode", mode, modeMapping());
    p.transferPointer("Child", child, true);
    p.transferPointer("Partner", partner);
    p.transferPointerVector("Parts", parts, true);
  }
  std::string getClassName() const override { return "Sample"; }

  int count = 0;
  double length = 0;
  std::string title;
  // Starts as Us, not as the zero value, so that a load of "SI" visibly changes it.
  Mode mode = Mode::Us;
  Part* child = nullptr;
  Part* partner = nullptr;
  std::vector<Part*> parts;
};

class Point : public PersistentObject {
 public:
  Point() = default;
  Point(double x, double y) : x(x), y(y) {}
  void persist(Persistence& p) override {
    p.transferReal("X", x);
    p.transferReal("Y", y);
  }
  std::string getClassName() const override { return "Point"; }
  double x = 0;
  double y = 0;
};

// Every kind of transfer, in the forms the model classes use.
class Graph : public AppObject {
 public:
  Graph() = default;
  // The destructor deletes plain, so a copied graph would free the same part a second time.
  Graph(const Graph&) = delete;
  ~Graph() override { delete plain; }

  void persist(Persistence& p) override {
    // Transfers the name kept by the base class; without this call the name set by fill would be
    // missing from the document.
    AppObject::persist(p);
    p.transferInt("Count", count);
    p.transferReal("Length", length);
    p.transferBool("Flag", flag);
    p.transferChar("Letter", letter);
    p.transferString("Title", title);
    p.transferEnum("Mode", mode, modeMapping());
    p.transferObject("Origin", origin);
    // With the factory, the class name in the document decides what is created, so a SpecialPart
    // comes back as one. Plain is transferred without a factory and gets a default object.
    p.transferPointer("Owned", owned, true, &factory);
    p.transferOwnedPointer("Plain", plain);
    p.transferReference("Favourite", favourite);
    p.transferOwnedList("Parts", parts, &factory);
    p.transferReferenceList("Picks", picks);
    p.transferValueList("Points", points);
    p.transferRealList("Reals", reals);
    p.transferIntList("Ints", ints);
    p.transferStringList("Names", names);
    p.transferCharList("Chars", chars);
    p.transferRealArray("Array", array);
  }
  // Runs during a load and leaves evidence of two things: the log shows when this object had its
  // turn among the others, and the copied pointer shows what favourite held at that moment. A
  // reference patched only later would leave a wrong pointer in the copy.
  void postLoad() override {
    postLoadLog().push_back(this);
    favouriteAtPostLoad = favourite;
  }
  std::string getClassName() const override { return "Graph"; }
  CloneableObject* clone() const override { return nullptr; }

  PartFactory factory;
  int count = 0;
  double length = 0;
  bool flag = false;
  char letter = 0;
  std::string title;
  Mode mode = Mode::Si;
  Point origin;
  std::unique_ptr<Part> owned;
  Part* plain = nullptr;
  Part* favourite = nullptr;
  std::list<std::unique_ptr<Part>> parts;
  std::vector<Part*> picks;
  std::vector<Point> points;
  std::list<double> reals;
  std::vector<int> ints;
  std::list<std::string> names;
  std::vector<char> chars;
  double array[3] = {0, 0, 0};
  Part* favouriteAtPostLoad = nullptr;
};

// Expects a fresh graph: plain is overwritten without being deleted, and parts are appended to
// whatever the list holds. The values differ from the field defaults, so a field that a load skips
// shows up in the comparison.
void fill(Graph& g) {
  g.setName("Main <frame> & \"deck\"");
  g.count = -42;
  // The sum is 0.30000000000000004, which needs 17 significant digits; written with 15 it would
  // come back as 0.3, a different double.
  g.length = 0.1 + 0.2;
  g.flag = true;
  g.letter = 'q';
  g.title = "line one\nline two\r\nend";
  g.mode = Mode::Us;
  g.origin = Point(1.5, -2.25);
  // Held as a SpecialPart until its fields are set, because owned is a pointer to Part and note
  // could not be reached through it.
  auto special = std::make_unique<SpecialPart>();
  special->id = 5;
  special->note = "special";
  g.owned = std::move(special);
  g.plain = new Part(2);
  g.parts.push_back(std::make_unique<Part>(10));
  g.parts.push_back(std::make_unique<SpecialPart>());
  g.parts.push_back(std::make_unique<Part>(30));
  // Points to the last part, yet persist transfers Favourite before Parts, so on loading the
  // reference is read before its target exists.
  g.favourite = g.parts.back().get();
  // Mixes a part of the list, a null entry and the object held by owned, so that references in a
  // list are tried across containers and for null.
  g.picks = {g.parts.front().get(), nullptr, g.owned.get()};
  g.points = {Point(0, 0), Point(3, 4)};
  // The negative zero stands last because the round-trip test looks at the sign of reals.back().
  g.reals = {1e20, 2.5e-7, -0.0};
  g.ints = {1, -2, 3};
  g.names = {"", "a b", "\"quoted\""};
  g.chars = {'x', ' ', '<'};
  g.array[0] = 1;
  g.array[1] = 2;
  g.array[2] = 3;
}

std::string save(PersistentObject& object) {
  // The root key is "Graph" here, so a load of this text has to name the same key.
  return saveObject(object, "Graph");
}

}  // namespace

// Pins the document format itself. The golden file is compared with the saved text and then also
// used as the input of the load, so writing and reading are checked against the same fixed bytes
// and cannot drift together unnoticed.
TEST(PersistenceTest, SampleDocumentIsWrittenByteForByte) {
  Sample sample;
  sample.count = 3;
  sample.length = 12.5;
  sample.title = "A & B";
  sample.mode = Mode::Si;
  sample.child = new Part(7);
  sample.partner = sample.child;
  sample.parts = {new Part(8), new Part(9)};

  // Opened in binary mode so that no platform translates the line ends; the documents use carriage
  // return and line feed, and the comparison covers them.
  std::ifstream golden(ORVALE_TEST_DATA_DIR "/PersistSample.orv", std::ios::binary);
  ASSERT_TRUE(golden.is_open());
  std::stringstream expected;
  expected << golden.rdbuf();
  EXPECT_EQ(saveObject(sample), expected.str());

  Sample loaded;
  loadObject(expected.str(), loaded);
  EXPECT_EQ(loaded.count, 3);
  EXPECT_EQ(loaded.length, 12.5);
  EXPECT_EQ(loaded.title, "A & B");
  EXPECT_EQ(loaded.mode, Mode::Si);
  ASSERT_NE(loaded.child, nullptr);
  EXPECT_EQ(loaded.child->id, 7);
  // Compares addresses: the reference must lead to the very object that child owns, not to a
  // second part with the same id.
  EXPECT_EQ(loaded.partner, loaded.child);
  ASSERT_EQ(loaded.parts.size(), 2u);
  EXPECT_EQ(loaded.parts[0]->id, 8);
  EXPECT_EQ(loaded.parts[1]->id, 9);
}

TEST(PersistenceTest, GraphOfEveryTransferKindRoundTrips) {
  Graph original;
  fill(original);
  const std::string text = save(original);

  // The log is shared by whatever objects are loaded in this process, so entries of earlier loads
  // have to go before the order of this one can be compared.
  postLoadLog().clear();
  Graph loaded;
  loadObject(text, loaded, "Graph");

  EXPECT_EQ(loaded.getName(), original.getName());
  EXPECT_EQ(loaded.count, -42);
  EXPECT_EQ(loaded.length, 0.1 + 0.2);  // read back to the bit, not as the 0.3 of 15 digits
  EXPECT_TRUE(loaded.flag);
  EXPECT_EQ(loaded.letter, 'q');
  EXPECT_EQ(loaded.title, original.title);
  EXPECT_EQ(loaded.mode, Mode::Us);
  EXPECT_EQ(loaded.origin.x, 1.5);
  EXPECT_EQ(loaded.origin.y, -2.25);

  auto* special = dynamic_cast<SpecialPart*>(loaded.owned.get());
  ASSERT_NE(special, nullptr) << "the factory must create the stored class";
  EXPECT_EQ(special->id, 5);
  EXPECT_EQ(special->note, "special");
  ASSERT_NE(loaded.plain, nullptr) << "an owned pointer without factory gets a default object";
  EXPECT_EQ(loaded.plain->id, 2);

  ASSERT_EQ(loaded.parts.size(), 3u);
  auto part = loaded.parts.begin();
  EXPECT_EQ((*part)->id, 10);
  // The iterator moves on within this check and the following one, from the first part to the
  // second and then to the third, so the checks cannot be reordered or removed singly.
  EXPECT_NE(dynamic_cast<SpecialPart*>((++part)->get()), nullptr);
  EXPECT_EQ((++part)->get()->id, 30);

  EXPECT_EQ(loaded.favourite, loaded.parts.back().get());
  ASSERT_EQ(loaded.picks.size(), 3u);
  EXPECT_EQ(loaded.picks[0], loaded.parts.front().get());
  EXPECT_EQ(loaded.picks[1], nullptr);
  EXPECT_EQ(loaded.picks[2], loaded.owned.get());

  ASSERT_EQ(loaded.points.size(), 2u);
  EXPECT_EQ(loaded.points[1].x, 3);
  EXPECT_EQ(loaded.points[1].y, 4);
  EXPECT_EQ(loaded.reals, original.reals);
  // Needed besides the comparison of the lists, since -0.0 and 0.0 compare equal and a lost sign
  // would pass there.
  EXPECT_TRUE(std::signbit(loaded.reals.back()));
  EXPECT_EQ(loaded.ints, original.ints);
  EXPECT_EQ(loaded.names, original.names);
  EXPECT_EQ(loaded.chars, original.chars);
  EXPECT_THAT(loaded.array, ::testing::ElementsAre(1, 2, 3));

  // postLoad once per object read in full, in reading order, with references already patched.
  const std::vector<const PersistentObject*> expectedOrder = {&loaded,
                                                              loaded.owned.get(),
                                                              loaded.plain,
                                                              loaded.parts.front().get(),
                                                              std::next(loaded.parts.begin())->get(),
                                                              loaded.parts.back().get()};
  // The root comes first, before the objects it owns, and those follow in the order of the calls
  // in persist: Owned, Plain, then the parts. The picks and the favourite add no entries, since
  // references lead to objects that were already counted.
  EXPECT_EQ(postLoadLog(), expectedOrder);
  EXPECT_EQ(loaded.favouriteAtPostLoad, loaded.parts.back().get());

  // Saving what was loaded gives the same document.
  EXPECT_EQ(save(loaded), text);
}

// Two graphs with equal content but different addresses must give the same text, so identifiers
// cannot be derived from pointers or from an order of pointers.
TEST(PersistenceTest, SavedDocumentDoesNotDependOnMemoryAddresses) {
  auto first = std::make_unique<Graph>();
  fill(*first);
  std::vector<std::unique_ptr<int[]>> noise;
  // The blocks stay allocated until the test ends, so the second graph cannot simply take up their
  // memory and is likely to get a different layout from the first.
  for (int i = 0; i < 50; ++i) noise.emplace_back(new int[97]);
  auto second = std::make_unique<Graph>();
  fill(*second);
  const std::string text = save(*first);
  EXPECT_EQ(save(*second), text);
  // Identifiers are numbered in the order the referenced objects first appear.
  EXPECT_THAT(text, HasSubstr("<Owned Type='O' ID='00000001' ClassName='SpecialPart'>"));
  // A reference counts as an appearance too. Owned comes first and gets 1; then Favourite names
  // the third part before the list is written, so _3 gets 2, ahead of _1, which stands earlier in
  // the list and is referenced by Picks.
  EXPECT_THAT(text, HasSubstr("<_3 Type='O' ID='00000002' ClassName='Part'>"));
}

namespace {

// Transfers the same variable under two keys, as code that persists a temporary twice does.
class SharedValue : public PersistentObject {
 public:
  // Works in both directions because the local variable is filled from the field before the
  // transfer and copied back after it. Both transfers see the same address with different values,
  // and row repeats this for a container.
  void persist(Persistence& p) override {
    int value = first;
    p.transferInt("First", value);
    first = value;
    value = second;
    p.transferInt("Second", value);
    second = value;
    std::vector<double> row = {first * 1.0};
    p.transferVector("RowA", row);
    rowA = row;
    row = {second * 1.0};
    p.transferVector("RowB", row);
    rowB = row;
  }
  int first = 0;
  int second = 0;
  std::vector<double> rowA;
  std::vector<double> rowB;
};

}  // namespace

// If plain values were recognised by their address as objects are, Second would be written as a
// reference to First and the 6 would be lost. Hence the check that the text holds no '@' item at
// all.
TEST(PersistenceTest, ValuesSharingAnAddressAreEachStoredInFull) {
  SharedValue original;
  original.first = 5;
  original.second = 6;
  const std::string text = saveObject(original);
  EXPECT_THAT(text, HasSubstr("<Second Type='I'> 6 </Second>"));
  EXPECT_THAT(text, Not(HasSubstr("Type='@'")));

  SharedValue loaded;
  loadObject(text, loaded);
  EXPECT_EQ(loaded.first, 5);
  EXPECT_EQ(loaded.second, 6);
  EXPECT_EQ(loaded.rowA, std::vector<double>{5});
  EXPECT_EQ(loaded.rowB, std::vector<double>{6});
}

// The counterpart for objects: the same address under two keys is the same object. The first key
// carries the content and an identifier, the second just refers to that identifier, so the content
// is not duplicated.
TEST(PersistenceTest, ObjectStoredTwiceIsWrittenOnceAndReferencedAfter) {
  struct Twice : PersistentObject {
    void persist(Persistence& p) override {
      p.transferObject("A", part);
      p.transferObject("B", part);
    }
    Part part{4};
  } twice;
  const std::string text = saveObject(twice);
  EXPECT_THAT(text, HasSubstr("<A Type='O' ID='00000001' ClassName='Part'>"));
  EXPECT_THAT(text, HasSubstr("<B Type='@'> 00000001 </B>"));
}

// The identifier is handed out when Ref is written, and Target takes it over afterwards. On
// loading, identifier 00000001 is met before its object has been read, so the pointer can get its
// value only once Target is known.
TEST(PersistenceTest, ReferenceWrittenBeforeItsTargetIsPatchedAtClose) {
  struct Forward : PersistentObject {
    void persist(Persistence& p) override {
      p.transferPointer("Ref", ref);
      p.transferObject("Target", target);
    }
    Part* ref = nullptr;
    Part target{3};
  } original;
  original.ref = &original.target;
  const std::string text = saveObject(original);
  EXPECT_THAT(text, HasSubstr("<Ref Type='@'> 00000001 </Ref>"));
  EXPECT_THAT(text, HasSubstr("<Target Type='O' ID='00000001' ClassName='Part'>"));

  Forward loaded;
  loadObject(text, loaded);
  EXPECT_EQ(loaded.ref, &loaded.target);
}

TEST(PersistenceTest, NullReferenceRoundTrips) {
  Sample sample;
  const std::string text = saveObject(sample);
  EXPECT_THAT(text, HasSubstr("<Partner Type='@'> 00000000 </Partner>"));
  Sample loaded;
  Part other;
  // Preset to a real object, so that the null after the load must come from the document and not
  // from the initial value of the field.
  loaded.partner = &other;
  loadObject(text, loaded);
  EXPECT_EQ(loaded.partner, nullptr);
}

// The part is not transferred under any key, so the reference has no target in the document. That
// is known only when the whole graph has been gone through, which is why transferObject still
// succeeds and close is the call that throws.
TEST(PersistenceTest, DanglingReferenceFailsTheSaveBeforeAnythingIsWritten) {
  Part stranger(1);
  Sample sample;
  sample.partner = &stranger;

  MemoryStorage storage;
  // Stands for a document already saved under this name. After the failed save it must be intact,
  // and the storage must have been told once to discard.
  storage.setDocument("previous document");
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForSave("memory");
  persistence.transferObject("Root", sample);
  try {
    persistence.close();
    FAIL() << "a reference to an object never stored must fail the save";
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(),
                 "the object that Partner of Sample refers to is no longer in the document; nothing was written");
  }
  EXPECT_EQ(storage.document(), "previous document");
  EXPECT_EQ(storage.discards(), 1);
}

// A load into an object that already holds data must change just what the document names. Saving
// before and after compares the whole content in one go, while the separate pointer check shows
// that Plain is not replaced by an equal new object.
TEST(PersistenceTest, MissingKeysLeaveEveryFieldAsItWas) {
  Graph graph;
  fill(graph);
  Part* plainBefore = graph.plain;
  const std::string before = save(graph);

  // Only the reference keys are present: they are required.
  loadObject(document("   <Graph Type='O'>\r\n      <Favourite Type='@'> 00000000 </Favourite>\r\n"
                      "   </Graph>\r\n"),
             graph, "Graph");
  // The document set this reference to null, so it is put back before the two texts are compared.
  graph.favourite = graph.parts.back().get();
  EXPECT_EQ(graph.plain, plainBefore);
  EXPECT_EQ(save(graph), before);
}

// Count, Length, Title, Mode and the owned Child are missing as well and pass silently; Partner is
// the first key in persist that must be present. The line given is that of the enclosing Root,
// since a missing item has none of its own.
TEST(PersistenceTest, MissingReferenceKeyFailsTheLoad) {
  Sample sample;
  try {
    loadObject(document("   <Root Type='O'>\r\n   </Root>\r\n"), sample);
    FAIL();
  } catch (const PersistentItemNotFoundException& e) {
    EXPECT_STREQ(e.what(), "'Partner' not found in Root at line 3");
    EXPECT_EQ(e.getItemName(), "Partner");
  }
}

// A text must be used up completely by its value. Reading as far as possible would turn 12abc into
// 12 and 98,42 into 98, and the wrong number would be stored again by the next save.
TEST(PersistenceTest, ScalarTextsMustHoldTheirValueAndNothingElse) {
  struct Values : PersistentObject {
    void persist(Persistence& p) override {
      p.transferInt("I", i);
      p.transferReal("R", r);
      p.transferBool("B", b);
      p.transferChar("C", c);
    }
    int i = 0;
    double r = 0;
    bool b = false;
    char c = 0;
  } values;
  loadObject(
      document("   <Root Type='O'>\r\n      <I Type='I'> 12 </I>\r\n      <R Type='R'> +2.5e1 </R>\r\n"
               "      <B Type='B'> true </B>\r\n      <C Type='C'>  z </C>\r\n   </Root>\r\n"),
      values);
  EXPECT_EQ(values.i, 12);
  EXPECT_EQ(values.r, 25.0);
  EXPECT_TRUE(values.b);
  EXPECT_EQ(values.c, 'z');

  const struct {
    const char* item;
    const char* message;
  } failures[] = {
      {"<I Type='I'> abc </I>", "the value of I is not a number (abc) at line 4"},
      {"<I Type='I'> 12abc </I>", "the value of I is not a number (12abc) at line 4"},
      {"<I Type='I'> 0x62 </I>", "the value of I is not a number (0x62) at line 4"},
      {"<I Type='I'></I>", "the value of I is not a number () at line 4"},
      {"<I Type='I'> 99999999999 </I>", "the value of I is not a whole number an integer can hold (99999999999) at line 4"},
      {"<R Type='R'> x1 </R>", "the value of R is not a number (x1) at line 4"},
      {"<R Type='R'> +2.5e1x </R>", "the value of R is not a number (+2.5e1x) at line 4"},
      {"<R Type='R'> 98,42 </R>", "the value of R is not a number (98,42) at line 4"},
      {"<R Type='R'> 1.#R </R>", "the value of R is not a number (1.#R) at line 4"},
      {"<R Type='R'> 1.#INF </R>", "the value of R is not a finite number (1.#INF) at line 4"},
      {"<B Type='B'> 1 </B>", "the value of B is neither true nor false (1) at line 4"},
      {"<B Type='B'> truest </B>", "the value of B is neither true nor false (truest) at line 4"},
      {"<C Type='C'></C>", "the value of C is not one character () at line 4"},
  };
  for (const auto& failure : failures) {
    try {
      loadObject(document("   <Root Type='O'>\r\n      " + std::string(failure.item) + "\r\n   </Root>\r\n"),
                 values);
      ADD_FAILURE() << failure.item;
    } catch (const PersistenceException& e) {
      EXPECT_STREQ(e.what(), failure.message);
    }
  }
}

// Covers values that a text format easily damages: blanks and line ends that could be trimmed or
// converted, markup characters, control characters and bytes that are not valid UTF-8. They have
// to come back unchanged, byte for byte.
TEST(PersistenceTest, AwkwardScalarsRoundTrip) {
  struct Awkward : PersistentObject {
    void persist(Persistence& p) override {
      p.transferVector("Chars", chars);
      p.transferVector("Reals", reals);
      p.transferVector("Texts", texts);
    }
    std::vector<char> chars;
    std::vector<double> reals;
    std::vector<std::string> texts;
  } original;
  original.chars = {' ', '\0', '\t', '\n', '&', '<', '>', '\\', '\xB0', '\x7F', 'x'};
  // The middle value is the smallest positive double. A reader that treats underflow as an error,
  // or rounds it to zero, fails the check that it stays above zero.
  original.reals = {-0.0, 5e-324, 1.7976931348623157e308};
  // The text with the zero byte is built with an explicit length of 8, three letters, the zero and
  // four letters; without it the string would end at "nul".
  original.texts = {"carriage\rreturn",
                    "crlf\r\nkept",
                    std::string("nul\0byte", 8),
                    "\x01\x1F controls",
                    "not utf-8 \xB0 \xFF",
                    "private \xEE\x80\x81 use",
                    "]]> and \"quotes\" 'apostrophes'",
                    "  blanks at both ends  ",
                    "\xC2\xB0 \xE2\x82\xAC UTF-8"};
  const std::string text = saveObject(original);

  Awkward loaded;
  loadObject(text, loaded);
  EXPECT_EQ(loaded.chars, original.chars);
  ASSERT_EQ(loaded.reals.size(), 3u);
  EXPECT_EQ(loaded.reals[0], 0.0);
  EXPECT_TRUE(std::signbit(loaded.reals[0]));
  EXPECT_GT(loaded.reals[1], 0.0);
  EXPECT_EQ(loaded.reals[2], 1.7976931348623157e308);
  EXPECT_EQ(loaded.texts, original.texts);
}

// Infinity and NaN would spread through later calculations, so the load stops and names the item.
// The rule holds in the same way for a single real and for an element of a container.
TEST(PersistenceTest, ARealThatIsNotFiniteIsRefusedWithItsKeyAndLine) {
  struct Reals : PersistentObject {
    void persist(Persistence& p) override {
      p.transferReal("R", single);
      p.transferVector("Reals", several);
    }
    double single = 1.0;
    std::vector<double> several;
  };
  const std::string reals = "      <Reals Type='_' Size='2'>\r\n         <_1 Type='R'> 1 </_1>\r\n";
  const struct {
    std::string body;
    const char* message;
  } cases[] = {
      {"      <R Type='R'> inf </R>\r\n", "the value of R is not a finite number (inf) at line 4"},
      {"      <R Type='R'> -inf </R>\r\n", "the value of R is not a finite number (-inf) at line 4"},
      {"      <R Type='R'> nan </R>\r\n", "the value of R is not a finite number (nan) at line 4"},
      {"\r\n\r\n      <R Type='R'>\r\n +Infinity </R>\r\n",
       "the value of R is not a finite number (+Infinity) at line 6"},
      // Old documents' real kind 'F' is read as a real too, and so is every element of a container.
      {"      <R Type='F'> NaN </R>\r\n", "the value of R is not a finite number (NaN) at line 4"},
      {reals + "         <_2 Type='R'> nan </_2>\r\n      </Reals>\r\n",
       "the value of _2 is not a finite number (nan) at line 6"},
      // What older Windows runtimes wrote for them, and a number past the range of a double.
      {"      <R Type='R'> -1.#IND </R>\r\n", "the value of R is not a finite number (-1.#IND) at line 4"},
      {"      <R Type='R'> -1e999 </R>\r\n", "the value of R is not a finite number (-1e999) at line 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Reals loaded;
    try {
      loadObject(document("   <Root Type='O'>\r\n" + c.body + "   </Root>\r\n"), loaded);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The largest double as the documents write it, rounded to fifteen digits past the range.
  Reals loaded;
  // The text is greater than the largest double, 1.7976931348623157e308, and a plain conversion
  // would overflow. Because it is just that limit rounded up, it is read as the limit, while
  // -1e999 above is refused.
  loadObject(document("   <Root Type='O'>\r\n      <R Type='R'> -1.79769313486232e+308 </R>\r\n   </Root>\r\n"),
             loaded);
  EXPECT_EQ(loaded.single, -std::numeric_limits<double>::max());
}

TEST(PersistenceTest, AWordIsOneTheProgramKnowsOrAnEarlierSpellingOfOne) {
  struct Worded : PersistentObject {
    void persist(Persistence& p) override {
      // The first list holds the words in use; the second maps an earlier spelling to the word
      // that replaces it, so that older text loads without the old spelling reaching the field.
      p.transferWord("Density", density, {"Normal", "Sand-Lightweight"}, {{"Sand Lightweight", "Sand-Lightweight"}});
    }
    std::string density = "Normal";
  };
  // Puts the text, quotes included, into a one-item document and returns the word that was read. A
  // refused word leaves the lambda as an exception.
  const auto load = [](const std::string& text) {
    Worded worded;
    loadObject(document("   <Root Type='O'>\r\n      <Density Type='S'> " + text + " </Density>\r\n   </Root>\r\n"),
               worded);
    return worded.density;
  };
  EXPECT_EQ(load("\"Sand-Lightweight\""), "Sand-Lightweight");
  EXPECT_EQ(load("\"Sand Lightweight\""), "Sand-Lightweight");
  // The word the earlier spelling stands for is what the next save writes.
  Worded spelt;
  spelt.density = load("\"Sand Lightweight\"");
  EXPECT_THAT(saveObject(spelt), HasSubstr("\"Sand-Lightweight\""));
  // A missing key keeps the field as it is.
  Worded kept;
  loadObject(document("   <Root Type='O'>\r\n   </Root>\r\n"), kept);
  EXPECT_EQ(kept.density, "Normal");
  // The words are compared exactly: another case, an empty text and a leading blank are refused
  // just like an unknown word.
  for (const std::string& text : {std::string("\"normal\""), std::string("\"\""), std::string("\" Normal\""),
                                  "\"" + std::string(100, 'x') + "\""}) {
    try {
      load(text);
      ADD_FAILURE() << text;
    } catch (const PersistenceException& e) {
      // The message shows at most 64 characters of the word. The limit of 66 counts the two quotes
      // as well: the 100 letters make a text of 102 characters, which is cut to 64 letters and
      // three dots.
      const std::string shown = text.size() > 66 ? "\"" + std::string(64, 'x') + "...\"" : text;
      EXPECT_EQ(std::string(e.what()), "the value of Density is not a known word (" + shown +
                                           ") at line 4; the words known are \"Normal\", \"Sand-Lightweight\", "
                                           "\"Sand Lightweight\"");
    }
  }
}

// Checks both directions: a value without a name cannot be saved, and a name without a value
// cannot be loaded. On saving there is no document line to report, so that message holds just the
// key and the number.
TEST(PersistenceTest, EnumerationOutsideItsMappingFails) {
  Sample sample;
  sample.mode = static_cast<Mode>(5);
  EXPECT_THROW(
      {
        try {
          saveObject(sample);
        } catch (const PersistenceException& e) {
          EXPECT_STREQ(e.what(), "Enum mapping failure for Mode (5)");
          // Passed on so that EXPECT_THROW sees it; caught for good here, the exception would
          // count as not thrown.
          throw;
        }
      },
      PersistenceException);

  Sample loaded;
  try {
    // Partner is missing too, but Mode is transferred earlier, so its refusal is the one that ends
    // the load.
    loadObject(document("   <Root Type='O'>\r\n      <Mode Type='S'> \"si\" </Mode>\r\n   </Root>\r\n"),
               loaded);
    FAIL();
  } catch (const PersistenceException& e) {
    // The names are compared exactly; the refusal tells where the text is and what it may be.
    EXPECT_STREQ(e.what(), "Enum mapping failure for Root.Mode (\"si\") at line 4; the words known are \"SI\", \"US\"");
  }
  // A damaged document's text is shown only as far as it helps to find it.
  try {
    loadObject(document("<Root Type='O'>\r\n<Mode Type='S'> \"" + std::string(200, 'x') +
                        "\" </Mode>\r\n</Root>\r\n"),
               loaded);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_THAT(e.what(), StartsWith("Enum mapping failure for Root.Mode (\"" + std::string(64, 'x') + "...\") at line 4;"));
  }
}

namespace {

// The number of CountedPart objects now alive, which lets a test see whether a load deleted or
// leaked one.
int livingParts = 0;

class CountedPart : public Part {
 public:
  CountedPart() { ++livingParts; }
  ~CountedPart() override { --livingParts; }
};

// Owns the parts in owned and the one in single, and deletes them at the end. The factory is not
// owned; it is null unless a test sets it before loading.
struct Containers : PersistentObject {
  ~Containers() override {
    for (auto* p : owned) delete p;
    delete single;
  }
  void persist(Persistence& p) override {
    p.transferPointerVector("Owned", owned, true);
    p.transferVector("Values", values);
    p.transferPointer("Single", single, true, factory);
  }
  std::vector<CountedPart*> owned;
  std::vector<int> values;
  CountedPart* single = nullptr;
  PersistentObject::Factory* factory = nullptr;
};

}  // namespace

TEST(PersistenceTest, ShrinkingOwnedContainerDeletesItsSurplus) {
  Containers stored;
  stored.owned = {new CountedPart()};
  stored.values = {1};
  const std::string text = saveObject(stored);

  Containers loaded;
  loaded.owned = {new CountedPart(), new CountedPart(), new CountedPart()};
  loaded.values = {7, 8, 9};
  loaded.single = new CountedPart();
  // Five parts are alive here: one in stored, three in loaded.owned and one in loaded.single. The
  // document holds one element, so two of the three must be deleted and three parts remain. Had
  // the null reference for Single also deleted the held part, the count would be lower by one
  // more.
  const int before = livingParts;
  loadObject(text, loaded);
  EXPECT_EQ(loaded.owned.size(), 1u);
  EXPECT_EQ(livingParts, before - 2);
  EXPECT_EQ(loaded.values, std::vector<int>{1});
}

TEST(PersistenceTest, OwnedNullPointerWithFactory) {
  Containers stored;  // Single stays null: saved as the null reference
  const std::string text = saveObject(stored);
  EXPECT_THAT(text, HasSubstr("<Single Type='@'> 00000000 </Single>"));

  // A polymorphic factory gets the null reference's text and answers null: the pointer keeps
  // what it held.
  PartFactory polymorphic;
  Containers loaded;
  loaded.factory = &polymorphic;
  auto* kept = loaded.single = new CountedPart();
  loadObject(text, loaded);
  // Shows that the factory was really asked, and that the text of the reference took the place of
  // a class name.
  EXPECT_EQ(polymorphic.lastName, "00000000");
  EXPECT_EQ(loaded.single, kept);

  // A one-class factory creates its object whatever the name.
  struct OneClass : PersistentObject::Factory {
    PersistentObject* create(const std::string&) override { return new CountedPart(); }
  } oneClass;
  // The same object is loaded again with the other factory, so the part kept above is what the
  // newly created one has to replace.
  loaded.factory = &oneClass;
  loadObject(text, loaded);
  EXPECT_NE(loaded.single, kept);
  EXPECT_NE(loaded.single, nullptr);
}

// The number in an element's key is padded to the width of the container's size: ten elements run
// from _01 to _10, whereas three run from _1 to _3.
TEST(PersistenceTest, TenElementsAreNamedWithTwoDigits) {
  Containers stored;
  stored.values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::string text = saveObject(stored);
  EXPECT_THAT(text, HasSubstr("<Values Type='_' Size='10'>\r\n         <_01 Type='I'> 0 </_01>"));
  EXPECT_THAT(text, HasSubstr("<_10 Type='I'> 9 </_10>"));
}

// A shorter container is accepted and fills the front of the array. The initial -1 makes the
// untouched elements visible: four values are read and the last two stay -1.
TEST(PersistenceTest, FixedRealArrayReadsAtMostItsLength) {
  struct Array : PersistentObject {
    void persist(Persistence& p) override { p.transferRealArray("A", values, 6); }
    double values[6] = {-1, -1, -1, -1, -1, -1};
  } array;
  const auto block = [](int count) {
    std::string body = "   <Root Type='O'>\r\n      <A Type='_' Size='" + std::to_string(count) + "'>\r\n";
    for (int i = 1; i <= count; ++i) {
      // Takes the key from the same function for any count, since the padding depends on it: _1
      // for 4 elements, _01 for 12.
      const std::string name = Persistence::indexedName(i, count);
      body += "         <" + name + " Type='R'> " + std::to_string(i) + " </" + name + ">\r\n";
    }
    return document(body + "      </A>\r\n   </Root>\r\n");
  };
  loadObject(block(4), array);
  EXPECT_THAT(array.values, ::testing::ElementsAre(1, 2, 3, 4, -1, -1));
  // Elements past the length would never be read, and the next save would drop them.
  try {
    loadObject(block(12), array);
    ADD_FAILURE() << "loaded";
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "the container Root.A at line 4 holds 12 entries but takes at most 6");
  }
}

// References and sizes come straight from the text, so they are checked before they are used. A
// size of 2000000000 taken at its word would mean about 8 GB for a vector of int, and an item that
// refers to its own identifier would be followed without end.
TEST(PersistenceTest, HostileReferencesAndSizesAreRefused) {
  const struct {
    const char* name;
    std::string body;
    const char* message;
  } cases[] = {
      {"huge size", "<Values Type='_' Size='2000000000'>\r\n</Values>\r\n",
       "invalid container size for Root.Values (2000000000) at line 4"},
      {"negative size", "<Values Type='_' Size='-5'>\r\n</Values>\r\n",
       "invalid container size for Root.Values (-5) at line 4"},
      {"reference loop", "<Single Type='@' ID='00000001'> 00000001 </Single>\r\n",
       "circular reference: Root.Single at line 4"},
      {"unknown target", "<Single Type='@'> 0000ABCD </Single>\r\n",
       "reference to non-persistent data: Root.Single (0000ABCD) at line 4"},
      {"bad identifier", "<Single Type='@'> xyz </Single>\r\n",
       "string conversion error for Root.Single (xyz) at line 4"},
      // Read up to its first letter that is no hexadecimal digit, it named no object at all.
      {"identifier with a letter after its digits", "<Single Type='@'> 0000000Z </Single>\r\n",
       "string conversion error for Root.Single (0000000Z) at line 4"},
  };
  for (const auto& c : cases) {
    Containers loaded;
    try {
      loadObject(document("<Root Type='O'>\r\n" + c.body + "</Root>\r\n"), loaded);
      ADD_FAILURE() << c.name;
    } catch (const PersistenceException& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

TEST(PersistenceTest, AnIdentifierGivenTwiceIsRefusedWithBothLines) {
  // Two items under one identifier: every reference to it would silently go to one of them.
  const std::string twice =
      "<Root Type='O'>\r\n"
      "<Values Type='_' Size='1' ID='0000000A'>\r\n"
      "<_1 Type='I' ID='0000000A'> 5 </_1>\r\n"
      "</Values>\r\n"
      "<Single Type='@'> 0000000A </Single>\r\n"
      "</Root>\r\n";
  // Identifiers are hexadecimal numbers: "a" and "0000000A" are one identifier.
  std::string spelledOtherwise = twice;
  // Replaces the last of the two ID attributes, the one on _1; the Single item holds the number as
  // text and is not matched. The 13 characters are ID=, two quotes and eight digits. The message
  // stays the same, as it shows the identifier in its full eight-digit form.
  spelledOtherwise.replace(spelledOtherwise.rfind("ID='0000000A'"), 13, "ID='a'");
  for (const std::string& body : {twice, spelledOtherwise}) {
    Containers loaded;
    try {
      loadObject(document(body), loaded);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& e) {
      EXPECT_STREQ(e.what(), "the identifier 0000000A is given twice, at line 4 and at line 5");
    }
  }
}

TEST(PersistenceTest, ContainersTogetherCannotClaimFarMoreElementsThanTheDocumentHolds) {
  struct Inner : PersistentObject {
    void persist(Persistence& p) override { p.transferVector("Values", values); }
    std::vector<int> values;
  };
  struct Outer : PersistentObject {
    void persist(Persistence& p) override { p.transferObjectVector("Items", items); }
    std::vector<Inner> items;
  };
  // Each of the inner containers claims about as many elements as the document has items, but
  // stores none: one by one within bounds, together the square of the document's size.
  const int inner = 400;
  std::string body = "<Root Type='O'>\r\n<Items Type='_' Size='" + std::to_string(inner) + "'>\r\n";
  for (int i = 1; i <= inner; ++i) {
    const std::string name = Persistence::indexedName(i, inner);
    body += "<" + name + " Type='O'>\r\n<Values Type='_' Size='" + std::to_string(3 * inner) +
            "'>\r\n</Values>\r\n</" + name + ">\r\n";
  }
  body += "</Items>\r\n</Root>\r\n";
  Outer loaded;
  try {
    loadObject(document(body), loaded);
    ADD_FAILURE() << "loaded " << loaded.items.size() << " containers";
  } catch (const PersistenceException& e) {
    // Only the start of the path is compared, so the test does not depend on which inner container
    // goes past the common limit.
    EXPECT_THAT(e.what(), HasSubstr("invalid container size for Root.Items."));
  }

  // An honest document of the same shape loads.
  Outer stored;
  stored.items.resize(50);
  for (auto& item : stored.items) item.values = {1, 2, 3};
  Outer again;
  loadObject(saveObject(stored), again);
  ASSERT_EQ(again.items.size(), 50u);
  EXPECT_EQ(again.items.back().values, (std::vector<int>{1, 2, 3}));
}

namespace {

// An object and a list of references to it, for documents that reach it through references.
struct RefHolder : PersistentObject {
  void persist(Persistence& p) override {
    p.transferObject("Target", target);
    p.transferReferenceList("Refs", refs);
  }
  Part target;
  std::vector<Part*> refs;
};

// Reference items C<first> ... C<last>, each carrying its own number as identifier and pointing
// to the identifier before it; C<first> points to 1, the target.
std::string referenceChain(int first, int last) {
  std::string items;
  for (int i = first; i <= last; ++i) {
    const std::string name = "C" + std::to_string(i);
    items += "<" + name + " Type='@' ID='" +
             PersistentDataItem::identifierText(static_cast<std::uint64_t>(i)) + "'> " +
             PersistentDataItem::identifierText(static_cast<std::uint64_t>(i - 1)) + " </" + name + ">\r\n";
  }
  return items;
}

// Builds the Refs container with one reference for each identifier in targets, in the same order.
// Keys count from 1 and the vector from 0, hence the shift by one; an empty vector gives a
// container of size 0.
std::string refsBlock(const std::vector<int>& targets) {
  const int n = static_cast<int>(targets.size());
  std::string block = "<Refs Type='_' Size='" + std::to_string(n) + "'>\r\n";
  for (int i = 1; i <= n; ++i) {
    const std::string name = Persistence::indexedName(i, n);
    block += "<" + name + " Type='@'> " +
             PersistentDataItem::identifierText(static_cast<std::uint64_t>(targets[i - 1])) + " </" + name +
             ">\r\n";
  }
  return block + "</Refs>\r\n";
}

// Places the target under identifier 1, the number at which the chains end, and the given items
// behind it.
std::string refHolderDocument(const std::string& items) {
  return document("<Root Type='O'>\r\n<Target Type='O' ID='00000001' ClassName='Part'>\r\n</Target>\r\n" +
                  items + "</Root>\r\n");
}

}  // namespace

TEST(PersistenceTest, ReferencesToReferencesReachTheirTarget) {
  // Chains of different lengths, entered in the middle and at both ends, and a chain that ends
  // in the null reference.
  RefHolder holder;
  loadObject(
      refHolderDocument(referenceChain(2, 6) + "<N Type='@' ID='00000007'> 00000000 </N>\r\n" +
                        "<M Type='@' ID='00000008'> 00000007 </M>\r\n" + refsBlock({6, 1, 4, 6, 2, 8, 7, 5})),
      holder);
  EXPECT_THAT(holder.refs,
              ::testing::ElementsAre(&holder.target, &holder.target, &holder.target, &holder.target,
                                     &holder.target, nullptr, nullptr, &holder.target));
}

TEST(PersistenceTest, ManyReferencesIntoALongChainLoadInLinearTime) {
  // Each of the references would walk the whole chain again if the walks were not shared: about
  // 200 million steps, minutes of work for a document of under two megabytes. The load is timed
  // against the same document whose references name the target directly, read in the same run,
  // so a slow or busy machine (or a sanitized build) slows both alike: shared walks keep the two
  // close, walking the chain again for every reference makes the first thousands of times slower.
  constexpr int kLength = 20000;
  const std::string chain = referenceChain(2, kLength + 1);
  // Times the whole load, parsing included, with a clock that is not affected by changes of the
  // system time.
  const auto timedLoad = [](const std::string& text, RefHolder& holder) {
    const auto start = std::chrono::steady_clock::now();
    loadObject(text, holder);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  RefHolder direct;
  // Keeps the chain in the document although no entry uses it, so that both documents have the
  // same number of items and differ only in where the references point.
  const double directSeconds = timedLoad(refHolderDocument(chain + refsBlock(std::vector<int>(kLength, 1))), direct);
  RefHolder holder;
  const double chainedSeconds =
      timedLoad(refHolderDocument(chain + refsBlock(std::vector<int>(kLength, kLength + 1))), holder);
  ASSERT_EQ(holder.refs.size(), static_cast<std::size_t>(kLength));
  EXPECT_EQ(holder.refs.front(), &holder.target);
  EXPECT_EQ(holder.refs.back(), &holder.target);
  ASSERT_EQ(direct.refs.size(), static_cast<std::size_t>(kLength));
  EXPECT_EQ(direct.refs.back(), &direct.target);
  // The factor leaves room for chance variation between the two loads, and the fixed 0.05 seconds
  // keeps the bound usable when the direct load is very short.
  EXPECT_LT(chainedSeconds, 20.0 * directSeconds + 0.05);
}

// The identifier exists, but it belongs to a Point while the pointer is to a Part. Without a check
// of the class, the pointer would be used as an object of a type it does not have. After the
// refusal it must still be null.
TEST(PersistenceTest, ReferenceToAnObjectOfAnotherClassIsRefused) {
  struct Holder : PersistentObject {
    void persist(Persistence& p) override {
      p.transferObject("Point", point);
      p.transferPointer("Ref", ref);
    }
    Point point;
    Part* ref = nullptr;
  } holder;
  try {
    loadObject(document("<Root Type='O'>\r\n<Point Type='O' ID='00000001' ClassName='Point'>\r\n</Point>\r\n"
                        "<Ref Type='@'> 00000001 </Ref>\r\n</Root>\r\n"),
               holder);
    FAIL();
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "reference to data of another kind: Root.Ref (00000001) at line 6");
  }
  EXPECT_EQ(holder.ref, nullptr);
}

// An object without a name is written with an empty Name item, and the class name becomes an
// attribute of the object's own item. The copy and the assignment show that the name goes along
// with both.
TEST(PersistenceTest, AppObjectPersistsItsNameAndClassName) {
  struct Thing : AppObject {
    std::string getClassName() const override { return "Thing"; }
    CloneableObject* clone() const override { return new Thing(*this); }
  };
  Thing unnamed;
  EXPECT_THAT(saveObject(unnamed),
              HasSubstr("   <Root Type='O' ClassName='Thing'>\r\n      <Name/>\r\n   </Root>"));

  Thing named;
  named.setName("Span 1");
  Thing copy(named);
  EXPECT_EQ(copy.getName(), "Span 1");
  Thing assigned;
  assigned = named;
  EXPECT_EQ(assigned.getName(), "Span 1");

  Thing loaded;
  loadObject(saveObject(named), loaded);
  EXPECT_EQ(loaded.getName(), "Span 1");

  // A class without a class name of its own is written without one.
  struct Bare : PersistentObject {
    // Neither a class name nor any item is transferred here, so the root is written with just its
    // type.
    void persist(Persistence&) override {}
  } bare;
  EXPECT_THAT(saveObject(bare), HasSubstr("   <Root Type='O'>\r\n   </Root>"));
}


// The checks run after a load say where a reference stands: while postLoad runs, each pointer read
// from a reference (a null one too, an entry of a list too) knows the line of its reference.
TEST(PersistenceTest, PostLoadKnowsTheLineOfEachReference) {
  struct Holder : PersistentObject {
    void persist(Persistence& p) override {
      p.transferObject("Point", point);
      p.transferPointer("Ref", ref);
      p.transferReferenceList("Refs", refs);
    }
    void postLoad() override {
      // The lookup goes by the address of the pointer variable, not by the object it points to,
      // which is how a null reference can have a line too.
      lines = {PersistentDataReader::lineOfReference(&ref)};
      // The entry is taken by reference because a copy of the pointer would have an address that
      // the reader has never seen.
      for (Point*& entry : refs) lines.push_back(PersistentDataReader::lineOfReference(&entry));
    }
    Point point;
    Point* ref = nullptr;
    std::vector<Point*> refs;
    std::vector<int> lines;
  } holder;
  loadObject(document("<Root Type='O'>\r\n<Point Type='O' ID='00000001' ClassName='Point'>\r\n</Point>\r\n"
                      "<Ref Type='@'> 00000000 </Ref>\r\n<Refs Type='_' Size='2'>\r\n"
                      "<_1 Type='@'> 00000001 </_1>\r\n\r\n<_2 Type='@'> 00000000 </_2>\r\n</Refs>\r\n</Root>\r\n"),
             holder);
  EXPECT_EQ(holder.lines, (std::vector<int>{6, 8, 10}));
  EXPECT_EQ(holder.refs[0], &holder.point);
  // Past the load nothing is known.
  EXPECT_EQ(PersistentDataReader::lineOfReference(&holder.ref), 0);
}

}  // namespace persistence_test
