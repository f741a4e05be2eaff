// Who names an object is read from the references a document's persist writes, and the words for
// a referring field come from the class that writes it: core asks, and names no class of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MemoryStorage.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentObject.h"
#include "core/ReferenceWords.h"

namespace reference_words_test {

// A named thing others point at.
class Thing : public PersistentObject {
 public:
  explicit Thing(std::string name = {}) : name_(std::move(name)) {}
  void persist(Persistence& p) override { p.transferString("Name", name_); }
  std::string getClassName() const override { return "Thing"; }

 private:
  std::string name_;
};

// One row of a list its owner keeps: the row has no words of its own.
class Row : public PersistentObject {
 public:
  void persist(Persistence& p) override { p.transferPointer("Item", item); }
  std::string getClassName() const override { return "Row"; }
  Thing* item = nullptr;
};

// A table that names its rows' items as its dialog shows them, and says that its back link
// follows the thing by itself.
class Table : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferString("Name", name);
    p.transferPointer("Back", back);
    p.transferObjectVector("Rows", rows);
  }
  std::string getClassName() const override { return "Table"; }
  ReferenceWords referenceWords(const ReferencePlace& place) const override {
    if (place.owner() == this) return place.field() == "Back" ? ReferenceWords::kept() : ReferenceWords{};
    const ReferencePlace::Block* row = place.blockOf(place.owner());
    return {"row " + std::to_string(ReferencePlace::elementNumber(row->key)) + " of table " + name +
            (place.isLost() ? " (lost)" : "")};
  }
  std::string name = "T";
  Thing* back = nullptr;
  std::vector<Row> rows;
};

// A holder that gives no words: a field of a new kind.
class Holder : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferString("Name", name);
    p.transferPointerVector("Picks", picks);
  }
  std::string getClassName() const override { return "Holder"; }
  std::string name = "H";
  std::vector<Thing*> picks;
};

// The document: the things stored in full, then the table and the holder naming them.
struct Document {
  Thing first{"First"}, second{"Second"}, third{"Third"};
  Table table;
  Holder holder;
  std::vector<Thing*> stored{&first, &second, &third};

  void persistOwningThings(Persistence& p) {
    for (std::size_t i = 0; i < stored.size(); ++i)
      p.transferObject(("Thing" + std::to_string(i + 1)).c_str(), *stored[i]);
    p.transferObject("Table", table);
    p.transferObject("Holder", holder);
  }
};

TEST(ReferenceWordsTest, ReferrersAreReadFromTheWrittenReferencesInTheOwnersWords) {
  Document doc;
  doc.table.back = &doc.first;
  doc.table.rows.resize(3);
  doc.table.rows[0].item = &doc.second;
  doc.table.rows[2].item = &doc.first;
  doc.holder.picks = {&doc.first, &doc.first, &doc.third};
  const DocumentReferences references([&doc](Persistence& p) { doc.persistOwningThings(p); });

  struct Case {
    const char* what;
    const PersistentObject* target;
    std::vector<std::string> referrers;
  };
  const Case cases[] = {
      // The table's back link follows the thing: not a referrer. A list naming it twice is one.
      {"named by a row and a field without words", &doc.first, {"row 3 of table T", "Picks of Holder \"H\""}},
      {"named by a row alone", &doc.second, {"row 1 of table T"}},
      {"named by a field of a new kind", &doc.third, {"Picks of Holder \"H\""}},
      {"named by nothing", &doc.table, {}},
      {"null", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(references.referrersOf(c.target), c.referrers);
    EXPECT_EQ(references.isReferenced(c.target), !c.referrers.empty());
  }
  // Kept in step or not, every reference's place is there.
  EXPECT_EQ(references.placesOf(&doc.first).size(), 4u);
  EXPECT_EQ(references.firstLost(), "");
}

TEST(ReferenceWordsTest, ALostReferenceIsNamedInTheOwningClassesWordsOrByItsField) {
  Thing gone("Gone");
  struct Case {
    const char* what;
    bool inTable;
    std::string walk;
    std::string save;
  };
  const Case cases[] = {
      {"a row the table names", true, "row 2 of table T (lost)",
       "row 2 of table T (lost) names an object that is no longer in the document; nothing was written"},
      {"a field no class gives words for", false, "Picks of Holder \"H\"",
       "the object that Picks of Holder \"H\" refers to is no longer in the document; nothing was written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    if (c.inTable) {
      doc.table.rows.resize(2);
      doc.table.rows[1].item = &gone;
    } else {
      doc.holder.picks = {&doc.second, &gone};
    }
    const DocumentReferences references([&doc](Persistence& p) { doc.persistOwningThings(p); });
    EXPECT_EQ(references.firstLost(), c.walk);

    MemoryStorage storage;
    storage.setDocument("previous");
    Persistence saving("Orvale", &storage, nullptr);
    saving.openForSave("memory");
    doc.persistOwningThings(saving);
    try {
      saving.close();
      FAIL() << "saved";
    } catch (const PersistenceException& e) {
      EXPECT_EQ(std::string(e.what()), c.save);
    }
    EXPECT_EQ(storage.document(), "previous");
  }
}

}  // namespace reference_words_test
