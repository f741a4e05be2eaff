/*
 * Owns the load cases of spans and of columns, one list for each. A new object builds the default
 * cases and then sets the columns' dead-load qualifiers from the document's specification; copies
 * duplicate the cases, so no two objects share one. The qualifiers are chosen by a case's place in
 * the column list, so the order in buildDefaults and the index test in updateQualifiers must
 * change together.
 */
#include "loads/LoadCases.h"

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "loads/LoadCase.h"
#include "spec/Specification.h"

namespace {

constexpr int AX = LoadCase::kAX;
constexpr int VY = LoadCase::kVY;
constexpr int VZ = LoadCase::kVZ;
constexpr int TX = LoadCase::kTX;
constexpr int MY = LoadCase::kMY;
constexpr int MZ = LoadCase::kMZ;

constexpr int kSpanCases = 7;
constexpr int kColumnCases = 10;

// Empty places are copied as empty, so a case keeps its index in the copy.
std::vector<std::unique_ptr<LoadCase>> deepCopy(const std::vector<std::unique_ptr<LoadCase>>& cases) {
  std::vector<std::unique_ptr<LoadCase>> copy;
  copy.reserve(cases.size());
  for (const auto& c : cases) copy.push_back(c ? std::make_unique<LoadCase>(*c) : nullptr);
  return copy;
}

// The pointers stay owned by the lists and may be null for empty places. They dangle once the
// cases are replaced, as buildDefaults and assignment do.
std::vector<LoadCase*> pointers(const std::vector<std::unique_ptr<LoadCase>>& cases) {
  std::vector<LoadCase*> list;
  list.reserve(cases.size());
  for (const auto& c : cases) list.push_back(c.get());
  return list;
}

}  // namespace

LoadCases::LoadCases() {
  buildDefaults();
}

LoadCases::LoadCases(const LoadCases& other) : AppObject(other) {
  copyCases(other);
}

LoadCases& LoadCases::operator=(const LoadCases& other) {
  // Without this test, self-assignment would replace the case objects by equal copies and leave
  // pointers from getLoadCases dangling.
  if (this != &other) {
    AppObject::operator=(other);
    copyCases(other);
  }
  return *this;
}

LoadCases::~LoadCases() = default;

void LoadCases::copyCases(const LoadCases& other) {
  spans_ = deepCopy(other.spans_);
  columns_ = deepCopy(other.columns_);
}

void LoadCases::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  // New places of a list start as the default case, which the stored values then replace.
  persistence.transferOwnedList("LoadCasesSpns", spans_);
  persistence.transferOwnedList("LoadCasesCols", columns_);
}

std::vector<LoadCase*> LoadCases::getLoadCases(MemberKind kind) const {
  // Any kind other than column gets the span cases.
  return pointers(kind == MemberKind::column ? columns_ : spans_);
}

void LoadCases::buildDefaults() {
  spans_.clear();
  spans_.resize(kSpanCases);
  // Each -1 leaves out an accompanying component, so this case holds TX alone.
  spans_[0] = std::make_unique<LoadCase>(TX, '+', -1, ' ', -1);
  spans_[1] = std::make_unique<LoadCase>(MZ, '+', VY, ' ', -1);
  spans_[2] = std::make_unique<LoadCase>(VY, '+', MZ, TX);
  // Axial force is sought only as compression in spans.
  spans_[3] = std::make_unique<LoadCase>(AX, '-', -1, ' ', -1);
  spans_[4] = std::make_unique<LoadCase>(TX, '-', -1, ' ', -1);
  spans_[5] = std::make_unique<LoadCase>(MZ, '-', VY, ' ', -1);
  spans_[6] = std::make_unique<LoadCase>(VY, '-', MZ, TX);

  // Torsion takes part in no column case.
  columns_.clear();
  columns_.resize(kColumnCases);
  columns_[0] = std::make_unique<LoadCase>(AX, '-', MY, MZ, VY, VZ);
  columns_[1] = std::make_unique<LoadCase>(AX, '+', MY, MZ, VY, VZ);
  columns_[2] = std::make_unique<LoadCase>(MY, '-', AX, MZ, VY, VZ);
  columns_[3] = std::make_unique<LoadCase>(MY, '+', AX, MZ, VY, VZ);
  columns_[4] = std::make_unique<LoadCase>(MZ, '-', AX, MY, VY, VZ);
  columns_[5] = std::make_unique<LoadCase>(MZ, '+', AX, MY, VY, VZ);
  columns_[6] = std::make_unique<LoadCase>(VY, '-', AX, MY, MZ, VZ);
  columns_[7] = std::make_unique<LoadCase>(VY, '+', AX, MY, MZ, VZ);
  columns_[8] = std::make_unique<LoadCase>(VZ, '-', AX, MY, MZ, VY);
  columns_[9] = std::make_unique<LoadCase>(VZ, '+', AX, MY, MZ, VY);

  // Must come last, since it writes into the column cases made above.
  updateQualifiers();
}

void LoadCases::updateQualifiers() {
  const Specification* specification = documentContext().specification();
  if (!specification) return;
  const int type = specification->getSpecType();
  // Under another specification type, or with none, the qualifiers stay as they are, which is
  // empty for newly built cases.
  if (type != Specification::kLRFD && type != Specification::kLFD) return;
  const bool lrfd = type == Specification::kLRFD;
  // Bounded both ways: a shorter list is not overrun, and cases past the tenth keep their
  // qualifiers.
  for (std::size_t i = 0; i < columns_.size() && i < static_cast<std::size_t>(kColumnCases); ++i) {
    if (!columns_[i]) continue;
    // Places 2 to 5 are the MY and MZ cases. Place 4 gets "MIN" under LRFD and "MAX MOMENT" under
    // LFD; place 0, an axial case, gets an empty text and "MAX AXIAL", as do the shear cases.
    const bool momentCase = i >= 2 && i <= 5;
    if (lrfd)
      columns_[i]->setDLqualifier(momentCase ? "MIN" : "");
    else
      columns_[i]->setDLqualifier(momentCase ? "MAX MOMENT" : "MAX AXIAL");
  }
}
