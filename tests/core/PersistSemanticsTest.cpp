// How loads and saves treat objects met more than once, references in both directions, owned
// pointers and containers, and the texts of older documents.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"

namespace persist_semantics_test {

using namespace persist_test;
using ::testing::ElementsAre;

namespace {

// A tree whose children point back to their parent, and whose root points to itself and to an
// element of a vector of objects held by value.
struct Node : PersistentObject {
  // A node owns its children and nothing else it points to; parent, self and pick are borrowed.
  // Nodes made during a load are freed here as well.
  ~Node() override {
    for (Node* child : children) delete child;
  }
  // Parent and Self are met while the node they name may still be in the middle of being read: a
  // child's Parent is the root whose Children are just loading. The true passed with Children
  // marks the vector as owning.
  void persist(Persistence& p) override {
    p.transferInt("Id", id);
    p.transferPointer("Parent", parent);
    p.transferPointer("Self", self);
    p.transferPointerVector("Children", children, true);
    p.transferObjectVector("Spares", spares);
    p.transferPointer("Pick", pick);
  }
  std::string getClassName() const override { return "Node"; }

  int id = 0;
  Node* parent = nullptr;
  Node* self = nullptr;
  std::vector<Node*> children;
  std::vector<Part> spares;
  Part* pick = nullptr;
};

}  // namespace

TEST(PersistSemanticsTest, BackPointersAndPointersIntoValueVectorsRoundTrip) {
  Node root;
  root.id = 1;
  root.self = &root;
  for (int i = 0; i < 2; ++i) {
    auto* child = new Node();
    child->id = 10 + i;
    child->parent = &root;
    child->self = child;
    root.children.push_back(child);
  }
  root.spares = {Part(7), Part(8), Part(9)};
  // Taken after spares has its final size, since a vector that reallocates would leave pick
  // pointing at freed memory.
  root.pick = &root.spares[1];
  const std::string text = saveObject(root);

  Node loaded;
  loadObject(text, loaded);
  EXPECT_EQ(loaded.id, 1);
  EXPECT_EQ(loaded.self, &loaded);
  EXPECT_EQ(loaded.parent, nullptr);
  ASSERT_EQ(loaded.children.size(), 2u);
  for (Node* child : loaded.children) {
    EXPECT_EQ(child->parent, &loaded);
    EXPECT_EQ(child->self, child);
  }
  EXPECT_EQ(loaded.children[1]->id, 11);
  ASSERT_EQ(loaded.spares.size(), 3u);
  // Address and id are both checked: pick has to lead into the loaded vector, not to a separate
  // object that merely carries id 8.
  EXPECT_EQ(loaded.pick, &loaded.spares[1]);
  EXPECT_EQ(loaded.pick->id, 8);
}

TEST(PersistSemanticsTest, PointerTakesTheObjectReadInFullNotALaterCopyReadThroughAReference) {
  // The same object transferred under two keys is stored under the first and referenced under
  // the second; loading gives two objects, and only the first holds the stored state.
  struct Twice : PersistentObject {
    void persist(Persistence& p) override {
      p.transferObject("A", a);
      p.transferObject("B", *b);
      p.transferPointer("Ref", ref);
    }
    Part a;
    // B goes through a pointer to a itself, so one object is transferred under two keys within a
    // single save.
    Part* b = &a;
    Part* ref = nullptr;
  } original;
  original.a.id = 4;
  original.ref = &original.a;
  const std::string text = saveObject(original);

  struct Loaded : PersistentObject {
    void persist(Persistence& p) override {
      p.transferObject("A", a);
      p.transferObject("B", b);
      p.transferPointer("Ref", ref);
    }
    Part a;
    // The -1 shows whether anything was read into b; the saved object has id 4.
    Part b{-1};
    Part* ref = nullptr;
  } loaded;
  // The log is one static list shared by the tests of this program, so it is emptied before the
  // load whose calls are checked.
  postLoadLog().clear();
  loadObject(text, loaded);
  EXPECT_EQ(loaded.a.id, 4);
  EXPECT_EQ(loaded.b.id, -1) << "the referencing key holds none of the object's items";
  // Both a and b were loaded under the same identifier, and b came later, yet the pointer has to
  // settle on the one that received the items.
  EXPECT_EQ(loaded.ref, &loaded.a);
  // An object met through a reference gets its postLoad too, even though none of its items were
  // read.
  EXPECT_THAT(postLoadLog(), ElementsAre(&loaded.a, &loaded.b));
}

TEST(PersistSemanticsTest, ObjectVectorSavedTwiceKeepsPointersOnTheFirstCopy) {
  struct Holder : PersistentObject {
    void persist(Persistence& p) override {
      p.transferPointer("Pick", pick);
      p.transferObjectVector("Main", main);
      p.transferObjectVector("Copy", copy);
    }
    std::vector<Part> main;
    std::vector<Part> copy;
    Part* pick = nullptr;
  };
  // One list of objects written under two keys: the second time every element is a reference.
  struct Shared : PersistentObject {
    void persist(Persistence& p) override {
      p.transferPointer("Pick", pick);
      p.transferObjectVector("Main", parts);
      p.transferObjectVector("Copy", parts);
    }
    std::vector<Part> parts{Part(1), Part(2)};
    // Members are initialized in the order of their declaration, so parts has to stay above pick
    // for this address to be valid.
    Part* pick = &parts[1];
  } original;
  const std::string text = saveObject(original);

  Holder loaded;
  loadObject(text, loaded);
  ASSERT_EQ(loaded.main.size(), 2u);
  ASSERT_EQ(loaded.copy.size(), 2u);
  EXPECT_EQ(loaded.main[1].id, 2);
  // Pick is stored before Main, so its target does not exist yet when the reference is read and
  // has to be filled in later.
  EXPECT_EQ(loaded.pick, &loaded.main[1]);
}

TEST(PersistSemanticsTest, OlderDocumentsReadValuesAndContainersThroughReferences) {
  // Older documents gave values and containers identifiers too, and wrote a second mention of
  // the same variable as a reference.
  struct Values : PersistentObject {
    void persist(Persistence& p) override {
      p.transferInt("A", a);
      p.transferInt("B", b);
      p.transferVector("List", list);
      p.transferVector("Copy", copy);
      p.transferRealArray("Array", array);
    }
    int a = 0;
    int b = 0;
    std::vector<int> list;
    // The 9 makes a kept element distinguishable from a newly added one: the stored count of 2
    // grows the vector to 9, 0.
    std::vector<int> copy{9};
    double array[2] = {5, 6};
  } loaded;
  loadObject(document("<Root Type='O'>\r\n"
                      "<A Type='I' ID='00000005'> 7 </A>\r\n"
                      "<B Type='*'> 00000005 </B>\r\n"
                      "<List Type='_' Size='2' ID='00000006'>\r\n"
                      "<_1 Type='I'> 1 </_1>\r\n<_2 Type='I'> 2 </_2>\r\n</List>\r\n"
                      "<Copy Type='@'> 00000006 </Copy>\r\n"
                      "<Array Type='@'> 00000000 </Array>\r\n"
                      "</Root>\r\n"),
             loaded);
  EXPECT_EQ(loaded.a, 7);
  // B has no number of its own in the document; its 7 comes from the item with identifier
  // 00000005.
  EXPECT_EQ(loaded.b, 7);
  EXPECT_THAT(loaded.list, ElementsAre(1, 2));
  // The stored count, but no element items under the referencing key.
  EXPECT_THAT(loaded.copy, ElementsAre(9, 0));
  // A null reference where a container is expected leaves it alone.
  EXPECT_THAT(loaded.array, ElementsAre(5, 6));
}

// P, A and T each stand where a current document has the container kind _, and F is accepted for a
// real. The pointer reference uses * and comes before its target, so it is resolved once Target
// has been read; its identifier 0000000A has a hexadecimal digit.
TEST(PersistSemanticsTest, OlderItemKindsLoad) {
  struct Values : PersistentObject {
    void persist(Persistence& p) override {
      p.transferVector("P", p_);
      p.transferVector("A", a);
      p.transferVector("T", t);
      p.transferReal("F", f);
      p.transferPointer("Ref", ref);
      p.transferObject("Target", target);
    }
    std::vector<int> p_, a, t;
    double f = 0;
    Part* ref = nullptr;
    Part target;
  } loaded;
  loadObject(document("<Root Type='O'>\r\n"
                      "<P Type='P' Size='1'>\r\n<_1 Type='I'> 1 </_1>\r\n</P>\r\n"
                      "<A Type='A' Size='1'>\r\n<_1 Type='I'> 2 </_1>\r\n</A>\r\n"
                      "<T Type='T' Size='1'>\r\n<_1 Type='I'> 3 </_1>\r\n</T>\r\n"
                      "<F Type='F'> 2.5 </F>\r\n"
                      "<Ref Type='*'> 0000000A </Ref>\r\n"
                      "<Target Type='O' ID='0000000A'>\r\n<Id Type='I'> 4 </Id>\r\n</Target>\r\n"
                      "</Root>\r\n"),
             loaded);
  EXPECT_THAT(loaded.p_, ElementsAre(1));
  EXPECT_THAT(loaded.a, ElementsAre(2));
  EXPECT_THAT(loaded.t, ElementsAre(3));
  EXPECT_EQ(loaded.f, 2.5);
  EXPECT_EQ(loaded.ref, &loaded.target);
  EXPECT_EQ(loaded.target.id, 4);
}

// Each member starts with a value that differs from an empty one, so a reset, a clear or a resize
// to zero would show. This is unlike a reference to a stored object, after which postLoad does
// run.
TEST(PersistSemanticsTest, NullReferenceWhereAnObjectOrContainerIsExpectedLeavesThemAlone) {
  struct Holder : PersistentObject {
    void persist(Persistence& p) override {
      p.transferObject("Object", object);
      p.transferVector("Values", values);
      p.transferObjectVector("Objects", objects);
    }
    Part object{3};
    std::vector<std::string> values{"kept"};
    std::vector<Part> objects{Part(1)};
  } loaded;
  postLoadLog().clear();
  loadObject(document("<Root Type='O'>\r\n<Object Type='@'> 00000000 </Object>\r\n"
                      "<Values Type='@'> 00000000 </Values>\r\n<Objects Type='@'> 00000000 </Objects>\r\n"
                      "</Root>\r\n"),
             loaded);
  EXPECT_EQ(loaded.object.id, 3);
  EXPECT_THAT(loaded.values, ElementsAre("kept"));
  ASSERT_EQ(loaded.objects.size(), 1u);
  EXPECT_EQ(loaded.objects[0].id, 1);
  EXPECT_TRUE(postLoadLog().empty()) << "nothing was read in full";
}

namespace {

// Number of Counted objects alive, subclasses included. Tests compare it with an earlier reading
// and not with zero.
int livingCounted = 0;

// The implicit copy constructor does not count, while the destructor does, so a copied object
// would push the number one too low. Create these objects by default construction.
struct Counted : Part {
  Counted() { ++livingCounted; }
  ~Counted() override { --livingCounted; }
  std::string getClassName() const override { return "Counted"; }
};

struct SpecialCounted : Counted {
  std::string getClassName() const override { return "SpecialCounted"; }
};

// Hands out objects that the caller has to own, and null for a class name it does not know. The
// recorded names show whether the loader asked at all.
struct CountedFactory : PersistentObject::Factory {
  PersistentObject* create(const std::string& className) override {
    names.push_back(className);
    if (className == "Counted") return new Counted();
    if (className == "SpecialCounted") return new SpecialCounted();
    return nullptr;
  }
  std::vector<std::string> names;
};

// Passes its pointer as owned, so a load may delete and replace the object; whatever it holds at
// the end is deleted here. With factory left null the load takes the path without a factory.
struct OwnedHolder : PersistentObject {
  ~OwnedHolder() override { delete pointer; }
  void persist(Persistence& p) override { p.transferPointer("P", pointer, true, factory); }
  Counted* pointer = nullptr;
  PersistentObject::Factory* factory = nullptr;
};

}  // namespace

// Without a factory a null pointer is given a new Counted even if the key is missing, and an
// existing object is reused. With a factory an object item replaces the existing one, even by the
// same class; a missing key changes nothing, and a class the factory refuses is read into the
// object already there.
TEST(PersistSemanticsTest, OwnedPointerLoading) {
  enum Before { kNull, kExisting };
  enum After { kNullAfter, kSame, kNewCounted, kNewSpecial };
  const std::string object = "<P Type='O' ClassName='Counted'>\r\n<Id Type='I'> 4 </Id>\r\n</P>\r\n";
  const std::string special = "<P Type='O' ClassName='SpecialCounted'>\r\n<Id Type='I'> 5 </Id>\r\n</P>\r\n";
  const std::string unknown = "<P Type='O' ClassName='Nope'>\r\n<Id Type='I'> 6 </Id>\r\n</P>\r\n";
  const std::string nullRef = "<P Type='@'> 00000000 </P>\r\n";
  const struct {
    const char* name;
    bool factory;
    Before before;
    std::string item;
    After after;
    int id;  // of the object held afterwards
  } cases[] = {
      {"no factory, null, missing key", false, kNull, "", kNewCounted, 0},
      {"no factory, null, null reference", false, kNull, nullRef, kNewCounted, 0},
      {"no factory, null, object", false, kNull, object, kNewCounted, 4},
      {"no factory, existing, object", false, kExisting, object, kSame, 4},
      {"no factory, existing, null reference", false, kExisting, nullRef, kSame, 99},
      {"factory, null, missing key", true, kNull, "", kNullAfter, 0},
      {"factory, existing, missing key", true, kExisting, "", kSame, 99},
      {"factory, existing, object", true, kExisting, object, kNewCounted, 4},
      {"factory, existing, subclass", true, kExisting, special, kNewSpecial, 5},
      {"factory, null, null reference", true, kNull, nullRef, kNullAfter, 0},
      {"factory, existing, unknown class", true, kExisting, unknown, kSame, 6},
  };
  for (const auto& c : cases) {
    // Read before the existing object is made. With 0 alive, the existing one makes 1, its
    // replacement brings a second, and deleting the old one returns to 1, which is livingBefore +
    // 1.
    const int livingBefore = livingCounted;
    {
      CountedFactory factory;
      OwnedHolder holder;
      if (c.factory) holder.factory = &factory;
      Counted* existing = nullptr;
      if (c.before == kExisting) {
        existing = holder.pointer = new Counted();
        // No item in the table carries 99, so finding it afterwards means the object was left
        // unread; a new object with nothing read into it has 0.
        existing->id = 99;
      }
      loadObject(document("<Root Type='O'>\r\n" + c.item + "</Root>\r\n"), holder);
      switch (c.after) {
        case kNullAfter:
          EXPECT_EQ(holder.pointer, nullptr) << c.name;
          break;
        case kSame:
          EXPECT_EQ(holder.pointer, existing) << c.name;
          break;
        case kNewCounted:
        case kNewSpecial:
          ASSERT_NE(holder.pointer, nullptr) << c.name;
          EXPECT_NE(holder.pointer, existing) << c.name;
          // The cast tells the two classes apart by the object itself, not by the name it reports.
          EXPECT_EQ(dynamic_cast<SpecialCounted*>(holder.pointer) != nullptr, c.after == kNewSpecial)
              << c.name;
          // The one that was replaced is gone.
          EXPECT_EQ(livingCounted, livingBefore + 1) << c.name;
          break;
      }
      if (holder.pointer) {
        EXPECT_EQ(holder.pointer->id, c.id) << c.name;
      }
      if (c.item.empty()) {
        EXPECT_TRUE(factory.names.empty()) << c.name << ": no item, no class name";
      }
    }
    // The inner scope has ended, so the holder has deleted its object; a leak or an object lost in
    // the exchange shows up here.
    EXPECT_EQ(livingCounted, livingBefore) << c.name;
  }
}

// All three lists shrink from three elements to one and differ in who frees the two that are
// dropped.
TEST(PersistSemanticsTest, ShrinkingPointerVectorsReleaseOnlyWhatTheyOwn) {
  struct Lists : PersistentObject {
    void persist(Persistence& p) override {
      p.transferPointerVector("Owned", owned, true);
      p.transferPointerVector("Borrowed", borrowed, false);
      p.transferPointerVector("Unique", unique);
    }
    std::vector<Counted*> owned;
    std::vector<Counted*> borrowed;
    std::vector<std::unique_ptr<Counted>> unique;
  };
  // These live on the stack, so the borrowed list must never delete them. They are counted like
  // the rest: from zero, before is 9 and the load leaves 5.
  Counted keeper[3];
  Lists lists;
  for (int i = 0; i < 3; ++i) {
    lists.owned.push_back(new Counted());
    lists.borrowed.push_back(&keeper[i]);
    lists.unique.push_back(std::make_unique<Counted>());
  }
  const int before = livingCounted;
  loadObject(document("<Root Type='O'>\r\n"
                      "<Owned Type='_' Size='1'>\r\n<_1 Type='O'>\r\n</_1>\r\n</Owned>\r\n"
                      "<Borrowed Type='_' Size='1'>\r\n<_1 Type='@'> 00000000 </_1>\r\n</Borrowed>\r\n"
                      "<Unique Type='_' Size='1'>\r\n<_1 Type='O'>\r\n</_1>\r\n</Unique>\r\n"
                      "</Root>\r\n"),
             lists);
  EXPECT_EQ(lists.owned.size(), 1u);
  EXPECT_THAT(lists.borrowed, ElementsAre(nullptr));
  EXPECT_EQ(lists.unique.size(), 1u);
  EXPECT_EQ(livingCounted, before - 4) << "two surplus owned and two surplus unique objects";
  // Lists has no destructor of its own for the plain pointers, so the remaining owned object is
  // freed by hand; the unique one frees itself.
  for (Counted* p : lists.owned) delete p;
}

// Element keys are numbered from _1, so from the tenth element on they have two digits.
TEST(PersistSemanticsTest, ContainersOfTenOrMoreElementsLoadBack) {
  struct Big : PersistentObject {
    void persist(Persistence& p) override {
      p.transferVector("Ints", ints);
      p.transferObjectVector("Parts", parts);
      p.transferRealArray("Reals", reals);
    }
    std::vector<int> ints;
    std::vector<Part> parts;
    double reals[12] = {};
  } original;
  for (int i = 0; i < 12; ++i) {
    original.ints.push_back(i * i);
    original.parts.emplace_back(i + 100);
    original.reals[i] = i + 0.5;
  }
  // Exactly ten puts the last part at the first two-digit key, while the other two containers go
  // on to twelve. Its id is 9 + 100 = 109.
  original.parts.resize(10);
  Big loaded;
  loadObject(saveObject(original), loaded);
  EXPECT_EQ(loaded.ints, original.ints);
  ASSERT_EQ(loaded.parts.size(), 10u);
  EXPECT_EQ(loaded.parts[9].id, 109);
  EXPECT_EQ(loaded.reals[11], 11.5);
}

TEST(PersistSemanticsTest, DanglingReferenceNamesItsFieldAndObjectNeverAnAddress) {
  struct Holder : PersistentObject {
    void persist(Persistence& p) override {
      p.transferObject("Stored", stored);
      p.transferPointerVector("Picks", picks);
    }
    std::string getClassName() const override { return "Holder"; }
    Part stored;
    std::vector<Part*> picks;
  } holder;
  // Two objects never stored, the second in memory the first in the document: the words are the
  // same wherever the objects happen to lie.
  Part strangers[2];
  // The first entry is stored and the third is null; neither is at fault, so the refusal is due to
  // the two strangers.
  holder.picks = {&holder.stored, &strangers[1], nullptr, &strangers[0]};
  std::ostringstream address;
  // Written without prefix or leading zeros, so the search below would also find the address
  // inside a padded number.
  address << std::hex << std::uppercase << reinterpret_cast<std::uintptr_t>(&strangers[0]);
  try {
    saveObject(holder);
    FAIL();
  } catch (const PersistenceException& e) {
    // The field is the key passed to transferPointerVector and the class comes from getClassName,
    // so the message depends on both strings.
    EXPECT_STREQ(e.what(), "the object that Picks of Holder refers to is no longer in the document; nothing was written");
    EXPECT_EQ(std::string(e.what()).find(address.str()), std::string::npos);
  }
}

// A text too small for a double is a valid zero, while one too large yields no value. Digits and
// exponent count together: a 1 with 400 zeros and e-5 is still 1e395, and 0.000001 with e400 is
// 1e394, both out of range.
TEST(PersistSemanticsTest, RealTextsThatUnderflowReadAsZeroAndThoseThatOverflowAsNoValue) {
  const std::string zeros(400, '0');
  const double largest = std::numeric_limits<double>::max();
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"0." + zeros + "1", 0.0},
      {"0." + zeros + "1e+5", 0.0},
      // The largest double as fifteen digits write it rounds past the range; it still reads back.
      {"1.79769313486232e+308", largest},
      {"-1.79769313486232e+308", -largest},
      {"1.797693134862320000e308", largest},
      {"1e400", std::nullopt},
      {"-1e400", std::nullopt},
      {"1.79769313486233e+308", std::nullopt},
      {"1" + zeros, std::nullopt},
      {"1" + zeros + "e-5", std::nullopt},
      {"0.000001" + zeros + "e400", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 24));
    const auto value = PersistentDataItem::parseReal(c.text);
    // Compared first, because reading the value of an empty optional below would be undefined.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (c.value) {
      // Negative and positive zero compare equal, so the sign of a value that underflowed is not
      // settled here.
      EXPECT_EQ(*value, *c.value);
    }
    // For these texts the predicate has to be the exact opposite of parseReal giving a value, so a
    // change to one range rule has to be made in both.
    EXPECT_EQ(PersistentDataItem::isNonFiniteRealText(c.text), !c.value.has_value());
  }
}

namespace {

// A static inside the function exists from the first call on and outlives the objects of a test,
// whose destructors still write to it.
std::vector<std::string>& lifeEvents() {
  static std::vector<std::string> events;
  return events;
}

// Logs its end as well as its postLoad, so the order of the two can be compared. This postLoad
// replaces the one of Part, so nothing reaches the shared log of addresses.
struct Watched : Part {
  ~Watched() override { lifeEvents().push_back("gone " + std::to_string(id)); }
  void postLoad() override { lifeEvents().push_back("postLoad " + std::to_string(id)); }
};

// Lets go of the values it has just read, as a library refilled during a load does: a vector
// that grows moves them all.
struct Refilled : PersistentObject {
  void persist(Persistence& p) override {
    p.transferObjectVector("Values", values);
    if (!p.isLoading()) return;
    auto held = std::make_unique<Refilled>();
    // Swapping vectors exchanges their storage without moving elements, so the objects just read
    // keep their addresses. Copying them out and clearing values would destroy the ones that still
    // await postLoad.
    held->values.swap(values);
    // Ownership passes to the persistence object; if held were simply dropped at the end of this
    // call, the objects would die before their postLoad.
    p.keepUntilResolved(std::move(held));
    // The swap left values empty, so this creates a fresh element, one that was never read and
    // gets no postLoad.
    values.resize(1);
    values[0].id = 9;
  }
  std::string getClassName() const override { return "Refilled"; }
  std::vector<Watched> values;
};

}  // namespace

TEST(PersistSemanticsTest, ObjectsLetGoDuringALoadLiveUntilTheirPostLoadHasRun) {
  Refilled original;
  original.values.resize(2);
  original.values[0].id = 1;
  original.values[1].id = 2;
  const std::string text = saveObject(original);
  // Drops whatever was logged while the original was built and saved, so the list below holds
  // events of the load alone.
  lifeEvents().clear();
  {
    Refilled loaded;
    loadObject(text, loaded);
    // Both postLoad calls come before either object goes, and the kept objects are already
    // released when the load returns. The element with id 9 is absent, since it is still alive.
    EXPECT_THAT(lifeEvents(), ElementsAre("postLoad 1", "postLoad 2", "gone 1", "gone 2"));
    ASSERT_EQ(loaded.values.size(), 1u);
    EXPECT_EQ(loaded.values[0].id, 9);
  }
  // Removes the entry that the element with id 9 left when loaded went out of scope.
  lifeEvents().clear();
}

}  // namespace persist_semantics_test
