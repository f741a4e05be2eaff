/*
 * Tests single load cases and the collection that owns them in two lists, seven cases for spans
 * and ten for columns. A case holds component numbers in order, a sign character beside each and a
 * qualifier text, and its display text is built from the numbers and signs. Tables of expected
 * values are compared place by place with the default cases, while other tests copy, assign, save
 * and load whole collections. The column qualifiers depend on the design code of the current
 * document, so the fixture keeps an application manager alive, and tests call updateQualifiers
 * after switching the code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/PersistTestSupport.h"
#include "loads/LoadCase.h"
#include "loads/LoadCases.h"
#include "spec/Specification.h"
#include "support/SpecificationParts.h"

namespace {

// Component numbers and codes as the member results number them, defined here independently.
enum { AX = 0, VY = 1, VZ = 2, TX = 3, MY = 4, MZ = 5 };

class LoadCaseTest : public ::testing::Test {
 protected:
  // Declared before the manager, which is built with its address. Members are destroyed in reverse
  // order, so the parts outlive the manager.
  SpecificationParts parts;
  std::unique_ptr<AppManager> manager = std::make_unique<AppManager>(&parts);

  // The document switches its design code.
  void useType(int type) {
    Specification& spec = *manager->getSpecification();
    spec.markChangePending(true);
    // The present unit is passed back in, so the type is the only thing the change asks to alter.
    spec.applyChange(type, spec.getSpecUnit());
    spec.resetChange();
  }
};

struct Expected {
  std::vector<int> components;
  // Runs parallel to components, one character for each; a blank means that the component has no
  // sign.
  std::vector<char> signs;
  // Each component's name is followed by its sign, blanks dropped, and two blanks separate the
  // components. Numbers 5 and 1 with signs '+' and ' ' give "MZ+  VY".
  std::string text;
};

void expectCase(const LoadCase& c, const Expected& e) {
  EXPECT_EQ(c.getDOFpriority(), e.components);
  EXPECT_EQ(c.getDOFmaximize(), e.signs);
  EXPECT_EQ(c.getPriorityText(), e.text);
}

// The order is part of what is tested, since other tests pick cases by index. Places 0 to 2 lead
// with a plus sign, place 3 is the axial case, which exists with minus only, and places 4 to 6
// repeat the first three with minus.
const std::vector<Expected> kSpanCases = {
    {{TX}, {'+'}, "TX+"},
    {{MZ, VY}, {'+', ' '}, "MZ+  VY"},
    {{VY, MZ, TX}, {'+', ' ', ' '}, "VY+  MZ  TX"},
    {{AX}, {'-'}, "AX-"},
    {{TX}, {'-'}, "TX-"},
    {{MZ, VY}, {'-', ' '}, "MZ-  VY"},
    {{VY, MZ, TX}, {'-', ' ', ' '}, "VY-  MZ  TX"},
};

// Column cases sign their leading component alone; the other four places stay blank.
std::vector<char> fiveSigns(char first) {
  return {first, ' ', ' ', ' ', ' '};
}

// The cases come in pairs, minus before plus, for each leading component. The remaining components
// follow in the fixed order AX, MY, MZ, VY, VZ with the leading one left out, so a case led by MZ
// continues AX, MY, VY, VZ.
const std::vector<Expected> kColumnCases = {
    {{AX, MY, MZ, VY, VZ}, fiveSigns('-'), "AX-  MY  MZ  VY  VZ"},
    {{AX, MY, MZ, VY, VZ}, fiveSigns('+'), "AX+  MY  MZ  VY  VZ"},
    {{MY, AX, MZ, VY, VZ}, fiveSigns('-'), "MY-  AX  MZ  VY  VZ"},
    {{MY, AX, MZ, VY, VZ}, fiveSigns('+'), "MY+  AX  MZ  VY  VZ"},
    {{MZ, AX, MY, VY, VZ}, fiveSigns('-'), "MZ-  AX  MY  VY  VZ"},
    {{MZ, AX, MY, VY, VZ}, fiveSigns('+'), "MZ+  AX  MY  VY  VZ"},
    {{VY, AX, MY, MZ, VZ}, fiveSigns('-'), "VY-  AX  MY  MZ  VZ"},
    {{VY, AX, MY, MZ, VZ}, fiveSigns('+'), "VY+  AX  MY  MZ  VZ"},
    {{VZ, AX, MY, MZ, VY}, fiveSigns('-'), "VZ-  AX  MY  MZ  VY"},
    {{VZ, AX, MY, MZ, VY}, fiveSigns('+'), "VZ+  AX  MY  MZ  VY"},
};

// Matches kColumnCases by index: places 2 to 5, led by MY or MZ, carry MIN and the others nothing.
const std::vector<std::string> kLrfdQualifiers = {"", "", "MIN", "MIN", "MIN", "MIN", "", "", "", ""};
// Here no place is empty. The cases led by VY and VZ share the axial text, and only places 2 to 5
// have the moment text.
const std::vector<std::string> kLfdQualifiers = {"MAX AXIAL",  "MAX AXIAL",  "MAX MOMENT", "MAX MOMENT",
                                                 "MAX MOMENT", "MAX MOMENT", "MAX AXIAL",  "MAX AXIAL",
                                                 "MAX AXIAL",  "MAX AXIAL"};

// Takes expected values for the column list alone, because span cases carry no qualifier under
// either design code.
void expectQualifiers(const LoadCases& cases, const std::vector<std::string>& columns) {
  const std::vector<LoadCase*> c = cases.getLoadCases(MemberKind::column);
  // A fatal check in a helper returns from the helper only, which is enough to keep the loop below
  // within both lists.
  ASSERT_EQ(c.size(), columns.size());
  for (std::size_t i = 0; i < c.size(); ++i)
    EXPECT_EQ(c[i]->getDLqualifier(), columns[i]) << "column case " << i;
  for (const LoadCase* s : cases.getLoadCases(MemberKind::span)) EXPECT_EQ(s->getDLqualifier(), "");
}

TEST_F(LoadCaseTest, DefaultCasesInTableOrder) {
  const LoadCases cases;
  const std::vector<LoadCase*> spans = cases.getLoadCases(MemberKind::span);
  ASSERT_EQ(spans.size(), kSpanCases.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    SCOPED_TRACE("span case " + std::to_string(i));
    expectCase(*spans[i], kSpanCases[i]);
  }
  const std::vector<LoadCase*> columns = cases.getLoadCases(MemberKind::column);
  ASSERT_EQ(columns.size(), kColumnCases.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE("column case " + std::to_string(i));
    expectCase(*columns[i], kColumnCases[i]);
  }
}

TEST_F(LoadCaseTest, ColumnCasesOnlyForColumns) {
  const LoadCases cases;
  // The span list serves as the answer for bents and for the any kind too; only the column kind
  // selects the other list.
  for (const MemberKind kind : {MemberKind::span, MemberKind::bent, MemberKind::any}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::vector<LoadCase*> list = cases.getLoadCases(kind);
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[1]->getPriorityText(), "MZ+  VY");
  }
  EXPECT_EQ(cases.getLoadCases(MemberKind::column).size(), 10u);
}

TEST_F(LoadCaseTest, ListsAreCopiesOfOwnedCases) {
  const LoadCases cases;
  std::vector<LoadCase*> first = cases.getLoadCases(MemberKind::column);
  // Empties the returned vector, not the collection, as the second request shows by still giving
  // ten cases.
  first.clear();
  const std::vector<LoadCase*> again = cases.getLoadCases(MemberKind::column);
  ASSERT_EQ(again.size(), 10u);
  EXPECT_EQ(again, cases.getLoadCases(MemberKind::column));  // the same objects every time
}

TEST_F(LoadCaseTest, QualifiersFollowTheDesignCode) {
  LoadCases cases;
  // No type has been chosen yet, so this also fixes LRFD as the state in which the fixture's
  // document starts.
  expectQualifiers(cases, kLrfdQualifiers);
  useType(Specification::kLFD);
  cases.updateQualifiers();
  expectQualifiers(cases, kLfdQualifiers);
  useType(Specification::kLRFD);
  cases.updateQualifiers();
  expectQualifiers(cases, kLrfdQualifiers);

  // Made while the document is LFD: the LFD qualifiers from the start.
  useType(Specification::kLFD);
  expectQualifiers(LoadCases(), kLfdQualifiers);
}

TEST_F(LoadCaseTest, OtherDesignCodeOrNoDocumentChangesNothing) {
  LoadCases cases;
  useType(Specification::kLFD);
  cases.updateQualifiers();
  // After type 2 the LFD texts must stay, neither emptied nor replaced by the LRFD ones.
  useType(2);
  cases.updateQualifiers();
  expectQualifiers(cases, kLfdQualifiers);

  // Ends the document while the collection lives on, so updateQualifiers has to cope without a
  // manager and keep the texts it has.
  manager.reset();
  cases.updateQualifiers();
  expectQualifiers(cases, kLfdQualifiers);
}

// Uses no fixture, so single cases are built and asked for their text without an application
// manager.
TEST(LoadCaseConstructionTest, ConstructorsAndDisplayText) {
  // The rows cover each way to construct a case. In the form with two signs, -1 in second or third
  // place is left out, while -1 in first place is kept. The form with one sign and three
  // components keeps even a -2 in last place.
  const struct {
    LoadCase made;
    Expected expected;
  } cases[] = {
      {LoadCase(MZ, '+', VY, ' ', -1), {{MZ, VY}, {'+', ' '}, "MZ+  VY"}},
      // Second and third tested each by itself.
      {LoadCase(MY, '-', -1, ' ', AX), {{MY, AX}, {'-', ' '}, "MY-  AX"}},
      {LoadCase(MY, '-', VZ, '+', TX), {{MY, VZ, TX}, {'-', '+', ' '}, "MY-  VZ+  TX"}},
      // The reader's case for an empty place: one component outside 0-5, no sign.
      {LoadCase(-1, ' ', -1, ' ', -1), {{-1}, {' '}, ""}},
      {LoadCase(), {{-1}, {' '}, ""}},
      {LoadCase(VY, '+', MZ, TX), {{VY, MZ, TX}, {'+', ' ', ' '}, "VY+  MZ  TX"}},
      {LoadCase(AX, '-', MY, MZ, VY, VZ),
       {{AX, MY, MZ, VY, VZ}, {'-', ' ', ' ', ' ', ' '}, "AX-  MY  MZ  VY  VZ"}},
      // Numbers outside 0-5 show nothing, but keep their separators.
      {LoadCase(6, '+', AX, -2), {{6, AX, -2}, {'+', ' ', ' '}, "+  AX  "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.text);
    expectCase(c.made, c.expected);
    EXPECT_EQ(c.made.getDLqualifier(), "");
    EXPECT_EQ(c.made.getName(), "");
    EXPECT_EQ(c.made.getClassName(), "LoadCase");
  }
}

TEST_F(LoadCaseTest, CopiesAreDeep) {
  LoadCases original;
  LoadCases copy(original);
  const std::vector<LoadCase*> a = original.getLoadCases(MemberKind::column);
  const std::vector<LoadCase*> b = copy.getLoadCases(MemberKind::column);
  ASSERT_EQ(b.size(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NE(a[i], b[i]);
    EXPECT_EQ(b[i]->getPriorityText(), a[i]->getPriorityText());
    EXPECT_EQ(b[i]->getDLqualifier(), a[i]->getDLqualifier());
  }
  // Place 2 is an MY case whose LRFD qualifier is MIN. If the copy shared its cases, the original
  // would show the new text as well.
  b[2]->setDLqualifier("changed");
  EXPECT_EQ(a[2]->getDLqualifier(), "MIN");

  std::unique_ptr<LoadCases> cloned(original.clone());
  EXPECT_EQ(cloned->getClassName(), "LoadCases");
  EXPECT_NE(cloned->getLoadCases(MemberKind::span)[0], original.getLoadCases(MemberKind::span)[0]);
  EXPECT_EQ(cloned->getLoadCases(MemberKind::span)[1]->getPriorityText(), "MZ+  VY");

  // Assignment drops its own cases and takes the other's, list by list.
  useType(Specification::kLFD);
  LoadCases lfd;
  // The pointers in b must not be used from here on, because the cases they point to are dropped.
  // The copy still held LRFD texts and the edited one, so the check that follows shows that all
  // were replaced.
  copy = lfd;
  expectQualifiers(copy, kLfdQualifiers);
  EXPECT_NE(copy.getLoadCases(MemberKind::column)[0], lfd.getLoadCases(MemberKind::column)[0]);
  // Self-assignment must not delete the cases before copying from them.
  copy = copy;
  expectQualifiers(copy, kLfdQualifiers);
}

TEST_F(LoadCaseTest, SaveAndLoadKeepEveryCharacterOfTheCases) {
  LoadCases original;
  original.setName("cases & <co>");
  // The list is a copy but its pointers lead to the owned cases, so this edit reaches the
  // collection that is saved.
  LoadCase* edited = original.getLoadCases(MemberKind::span)[2];
  // Blanks at both ends, doubled blanks and markup characters would show any trimming, collapsing
  // or missing escaping on the way through the document.
  edited->setDLqualifier("  two blanks, then < & >  ");
  const std::string text = persist_test::saveObject(original);
  EXPECT_NE(text.find("DOFmaximize"), std::string::npos);

  // Into a fresh object of other qualifiers: the stored values win.
  useType(Specification::kLFD);
  // Starts with LFD texts, which differ from the LRFD ones in all ten column places, so equal
  // qualifiers after the load can only come from the document.
  LoadCases loaded;
  persist_test::loadObject(text, loaded);
  EXPECT_EQ(loaded.getName(), "cases & <co>");
  ASSERT_EQ(loaded.getLoadCases(MemberKind::span).size(), 7u);
  ASSERT_EQ(loaded.getLoadCases(MemberKind::column).size(), 10u);
  for (const MemberKind list : {MemberKind::span, MemberKind::column}) {
    const std::vector<LoadCase*> a = original.getLoadCases(list);
    const std::vector<LoadCase*> b = loaded.getLoadCases(list);
    // The sizes were checked above, so one index is valid for both lists.
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(std::to_string(static_cast<int>(list)) + " " + std::to_string(i));
      EXPECT_EQ(b[i]->getDOFpriority(), a[i]->getDOFpriority());
      EXPECT_EQ(b[i]->getDOFmaximize(), a[i]->getDOFmaximize());  // blanks included
      EXPECT_EQ(b[i]->getDLqualifier(), a[i]->getDLqualifier());
    }
  }
}

// A stored list longer than the object's: each new place starts as the reader's case (the
// single component -1 without a sign) and takes whatever the document stores for it.
TEST_F(LoadCaseTest, NewPlacesOfAStoredListStartAsTheReadersCase) {
  // Stores component 4 with a minus sign and no qualifier, which must read as "MY-".
  const std::string oneSpanCase =
      "<Root Type='O' ClassName='LoadCases'>\r\n"
      "<LoadCasesSpns Type='_' Size='1'>\r\n"
      "<_1 Type='O' ClassName='LoadCase'>\r\n"
      "<DOFpriority Type='_' Size='1'> <_1 Type='I'> 4 </_1> </DOFpriority>\r\n"
      "<DOFmaximize Type='_' Size='1'> <_1 Type='C'> - </_1> </DOFmaximize>\r\n"
      "</_1>\r\n"
      "</LoadCasesSpns>\r\n"
      "</Root>\r\n";
  // Place 1 complete, place 2 without items of its own, place 3 absent altogether.
  const std::string threeSpanCases =
      "<Root Type='O' ClassName='LoadCases'>\r\n"
      "<LoadCasesSpns Type='_' Size='3'>\r\n"
      "<_1 Type='O' ClassName='LoadCase'>\r\n"
      "<DOFpriority Type='_' Size='2'> <_1 Type='I'> 2 </_1> <_2 Type='I'> 0 </_2> </DOFpriority>\r\n"
      "<DOFmaximize Type='_' Size='2'> <_1 Type='C'> + </_1> <_2 Type='C'> \\x20 </_2> </DOFmaximize>\r\n"
      "<DLqualifier Type='S'> \"MAX\" </DLqualifier>\r\n"
      "</_1>\r\n"
      "<_2 Type='O' ClassName='SomethingElse'>\r\n"
      "</_2>\r\n"
      "</LoadCasesSpns>\r\n"
      "</Root>\r\n";

  // Begins with the seven default span cases, so the first load also shows a list being shortened
  // to one.
  LoadCases cases;
  persist_test::loadObject(persist_test::document(oneSpanCase), cases);
  ASSERT_EQ(cases.getLoadCases(MemberKind::span).size(), 1u);
  EXPECT_EQ(cases.getLoadCases(MemberKind::span)[0]->getPriorityText(), "MY-");
  EXPECT_EQ(cases.getLoadCases(MemberKind::column).size(), 10u);  // not stored: left as it was

  // Loads into the same object, which now has one span case, so places 2 and 3 are the new ones.
  persist_test::loadObject(persist_test::document(threeSpanCases), cases);
  const std::vector<LoadCase*> spans = cases.getLoadCases(MemberKind::span);
  ASSERT_EQ(spans.size(), 3u);
  // Components 2 and 0 are VZ and AX. The second sign is stored as the escape \x20 and has to come
  // back as a blank, so AX shows no sign.
  expectCase(*spans[0], {{VZ, AX}, {'+', ' '}, "VZ+  AX"});
  EXPECT_EQ(spans[0]->getDLqualifier(), "MAX");
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    ASSERT_NE(spans[i], nullptr);
    expectCase(*spans[i], {{-1}, {' '}, ""});
    // The document names another class for place 2, yet the place must still hold a LoadCase.
    EXPECT_EQ(spans[i]->getClassName(), "LoadCase");
  }
}

}  // namespace
