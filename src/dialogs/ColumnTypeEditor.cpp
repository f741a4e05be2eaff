/*
 * Edits copies of a model's column types and queues the changes as commands. loadColumnType turns
 * one type into page texts and remembers them; commitColumnType collects the pages' answers,
 * compares the texts with the remembered ones and, on a difference, updates the copy and queues a
 * command; executeCommands passes on the queue. Adding, copying and deleting move currentType but
 * not loadedPosition, so loadColumnType has to follow them before the next commit. types_ and
 * inUse_ run in parallel and must grow and shrink together.
 */
#include "dialogs/ColumnTypeEditor.h"

#include <typeinfo>

#include "app/ModelEditCmds.h"
#include "core/ReferenceWords.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeModelInput.h"
#include "model/ColumnType.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/BoxGSolidShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/SteelMaterial.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Distances along the column use the major length unit; the Y and Z offsets use the minor one.
constexpr UnitKey kMajor = unit_key::kMajorLength;
constexpr UnitKey kMinor = unit_key::kMinorLength;

std::vector<std::string> formatted(const std::vector<double>& values, UnitKey key) {
  std::vector<std::string> texts;
  for (double value : values) texts.push_back(unitConverter.formatValue(value, key, true, -1));
  return texts;
}

// Entries are compared by address, so another object with equal content counts as a change.
// layoutCode is left out, since isColumnTypeModified compares the reference by itself.
template <class T>
bool sameLayout(const ColumnTypeEditor::Layout<T>& a, const ColumnTypeEditor::Layout<T>& b) {
  return a.entries == b.entries && a.texts == b.texts && a.flags == b.flags;
}

// The model keeps its shapes and materials; a type only refers to them.
template <class T>
std::vector<T*> modelObjects(const std::vector<const T*>& objects) {
  std::vector<T*> result;
  for (const T* object : objects) result.push_back(const_cast<T*>(object));
  return result;
}

template <class T>
std::vector<const T*> constObjects(const std::vector<T*>& objects) {
  return {objects.begin(), objects.end()};
}

}  // namespace

ColumnTypeEditor::ColumnTypeEditor(const BridgeModelInput& input, CommandSink& sink)
    : input_(input), sink_(sink) {
  const std::unique_ptr<DocumentReferences> references = input.references();
  for (int i = 0; i < input.getNumColumnTypes(); ++i) {
    const ColumnType* type = input.getColumnType(i);
    types_.push_back(std::make_unique<ColumnType>(*type));
    // References are looked up with the model's own pointer; the copy just made has a different
    // address.
    inUse_.push_back(references->isReferenced(type) ? 1 : 0);
  }
  loadColumnType(-1);
  newType = false;
}

// Defined here because the header only forward-declares the types held by its unique_ptr members,
// and deleting them needs the complete types.
ColumnTypeEditor::~ColumnTypeEditor() = default;

// The numbers of the first and last entries are never shown. With datum TOP, {-1, 4, 4, -1} gives
// "Top", 4, 4, "Bottom", the inner ones formatted in the user's unit. A single entry gets only the
// first word.
std::vector<std::string> ColumnTypeEditor::distanceTexts(const std::vector<double>& distances, int datum) {
  const char* first = datum == ColumnType::TOP ? "Top" : datum == ColumnType::BOTTOM ? "Bottom" : "?";
  const char* last = datum == ColumnType::TOP ? "Bottom" : datum == ColumnType::BOTTOM ? "Top" : "?";
  std::vector<std::string> texts;
  const std::size_t n = distances.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i == 0)
      texts.emplace_back(first);
    else if (i == n - 1)
      texts.emplace_back(last);
    else
      texts.push_back(unitConverter.formatValue(distances[i], kMajor, true, -1));
  }
  return texts;
}

// Two neighbours at exactly the same distance form a step. {-1, 5, 5, -1} gives {0, -1, 1, 0}. The
// bounds on i keep the end entries out of the comparison, so an inner distance that equals an
// end's number is no step.
std::vector<int> ColumnTypeEditor::stepFlags(const std::vector<double>& distances) {
  const int n = static_cast<int>(distances.size());
  std::vector<int> flags(distances.size(), 0);
  const auto d = [&](int i) { return distances[static_cast<std::size_t>(i)]; };
  for (int i = 1; i < n - 1; ++i) {
    int& flag = flags[static_cast<std::size_t>(i)];
    if (i < n - 2 && d(i) == d(i + 1)) flag = -1;
    // Runs second and so wins for an entry equal to both neighbours: {-1, 5, 5, 5, -1} gives {0,
    // -1, 1, 1, 0}.
    if (i > 1 && d(i) == d(i - 1)) flag = 1;
  }
  return flags;
}

// Reference 0 means from the top, anything else from the bottom. Inner distance texts stay as they
// are, without conversion to the other end. With one text or none, only the code changes.
template <class T>
void ColumnTypeEditor::relabel(Layout<T>& layout, int reference) {
  const bool fromTop = reference == 0;
  layout.layoutCode = fromTop ? kFromTop : kFromBottom;
  if (layout.texts.size() <= 1) return;
  layout.texts.front() = fromTop ? "Top" : "Bottom";
  layout.texts.back() = fromTop ? "Bottom" : "Top";
}

// The template's body is in this source file, so other files can link only to the instantiations
// made here.
template void ColumnTypeEditor::relabel(Layout<BaseShape>&, int);
template void ColumnTypeEditor::relabel(Layout<BaseMaterial>&, int);

// An index outside the list, such as -1 for the placeholder, is simply not in use.
bool ColumnTypeEditor::isInUse(int index) const {
  return index >= 0 && index < count() && inUse_[static_cast<std::size_t>(index)] == 1;
}

std::string ColumnTypeEditor::lineText(int index, const std::string& name) const {
  return name + (isInUse(index) ? "\tIn Use" : "\tNot Used");
}

std::vector<std::string> ColumnTypeEditor::names() const {
  std::vector<std::string> result;
  for (const auto& type : types_) result.push_back(type->getName());
  return result;
}

// Box girders are passed over while there is another shape, but one is still returned when the
// model has nothing else. The check for an empty list protects the final access to shape 0.
const BaseShape* ColumnTypeEditor::newTypeShape() const {
  if (input_.getNumSectionShapes() == 0) return nullptr;
  for (int i = 0; i < input_.getNumSectionShapes(); ++i) {
    const BaseShape* shape = input_.getSectionShape(i);
    if (dynamic_cast<const BoxGirderShape*>(shape) == nullptr &&
        dynamic_cast<const BoxGSolidShape*>(shape) == nullptr)
      return shape;
  }
  return input_.getSectionShape(0);
}

// Concrete and steel are matched together with their subclasses, unlike the plain material. The
// result can therefore be null although the model has materials.
const BaseMaterial* ColumnTypeEditor::newTypeMaterial() const {
  for (int i = 0; i < input_.getNumMaterials(); ++i) {
    const BaseMaterial* material = input_.getMaterial(i);
    // A plain material exactly: prestressing strand is a material too, and never a column's.
    if (typeid(*material) == typeid(BaseMaterial) ||
        dynamic_cast<const ConcreteMaterial*>(material) != nullptr ||
        dynamic_cast<const SteelMaterial*>(material) != nullptr)
      return material;
  }
  return nullptr;
}

// Both paragraphs appear when both a shape and a material are lacking.
std::string ColumnTypeEditor::newTypeRefusal() const {
  std::string text;
  if (newTypeShape() == nullptr)
    text += "At least one cross section must be\r\ndefined prior to creation of columns.\r\n\r\n";
  if (newTypeMaterial() == nullptr)
    text +=
        "At least one concrete, steel or arbitrary material\r\nmust be defined prior to creation of "
        "columns.\r\n\r\n";
  return text;
}

std::unique_ptr<ColumnType> ColumnTypeEditor::placeholder() const {
  auto type = std::make_unique<ColumnType>();
  type->setName("Unknown");
  // A column runs between two ends, so the same shape is entered twice. The -1.0 distances belong
  // to the end entries, which distanceTexts shows as words. With no shape or material available,
  // that list keeps what the constructor gave it.
  if (const BaseShape* shape = newTypeShape())
    type->setSections(modelObjects<BaseShape>({shape, shape}), {-1.0, -1.0});
  if (const BaseMaterial* material = newTypeMaterial())
    type->setMaterials(modelObjects<BaseMaterial>({material, material}), {-1.0, -1.0});
  return type;
}

// Any position outside the list shows the placeholder, and loadedPosition then stops a commit from
// writing it. newType is left alone, so a type just appended still counts as new once it is
// loaded.
ColumnTypeEditor::PageValues ColumnTypeEditor::loadColumnType(int position) {
  currentType = position;
  loadedPosition = position;
  // Declared outside the branch so that the placeholder lives as long as the pointer to it is
  // used.
  std::unique_ptr<ColumnType> stand;
  const ColumnType* type = nullptr;
  if (position >= 0 && position < count()) {
    type = types_[static_cast<std::size_t>(position)].get();
  } else {
    stand = placeholder();
    type = stand.get();
  }
  const int datum = type->getDatum();
  loadedName = type->getName();
  loadedReference = datum == ColumnType::BOTTOM ? 1 : 0;

  PageValues pages;
  const int code = datum == ColumnType::TOP ? kFromTop : kFromBottom;
  pages.sections = {constObjects(type->getSections()), distanceTexts(type->getSectionDistances(), datum),
                    stepFlags(type->getSectionDistances()), code};
  pages.materials = {constObjects(type->getMaterials()), distanceTexts(type->getMaterialDistances(), datum),
                     stepFlags(type->getMaterialDistances()), code};
  for (const Point3D& offset : type->getOffsets()) {
    pages.offsetDistances.push_back(unitConverter.formatValue(offset.getX(), kMajor, true, -1));
    pages.offsetYs.push_back(unitConverter.formatValue(offset.getY(), kMinor, true, -1));
    pages.offsetZs.push_back(unitConverter.formatValue(offset.getZ(), kMinor, true, -1));
  }
  pages.results = {type->getEvenResults(), formatted(type->getResultDistances(), kMajor)};
  pages.nodes = {type->getEvenNodes(), formatted(type->getNodeDistances(), kMajor)};
  // This snapshot is what later comparisons measure against, so it has to hold exactly the texts
  // given to the pages.
  loadedPages_ = pages;
  workingName = loadedName;
  workingReference = loadedReference;
  return pages;
}

// The name is tested first, then the readers' errors in the listed order. The target is changed
// only after all of them have passed.
std::string ColumnTypeEditor::collectColumnType(const std::string& nameText, int datum, const ReadBack& read,
                                                ColumnType& target) const {
  const std::string name = trim(nameText);
  if (name.empty()) return "Column name is empty";
  for (const std::string* error :
       {&read.shapes.error, &read.sectionDistances.error, &read.materials.error,
        &read.materialDistances.error, &read.offsetDistances.error, &read.offsetYs.error,
        &read.offsetZs.error, &read.evenResults.error, &read.resultDistances.error, &read.evenNodes.error,
        &read.nodeDistances.error})
    if (!error->empty()) return *error;

  // Starts from the stored type, so that properties without a setter call below survive. For the
  // placeholder the target keeps its own starting state.
  if (loadedPosition >= 0 && loadedPosition < count())
    target = *types_[static_cast<std::size_t>(loadedPosition)];
  std::vector<Point3D> offsets;
  const std::vector<double>& distances = read.offsetDistances.value;
  // The distances decide how many offsets there are. With three distances and two Y values, the
  // third offset gets Y = 0.0, and surplus Y or Z values are dropped.
  for (std::size_t i = 0; i < distances.size(); ++i)
    offsets.emplace_back(distances[i], i < read.offsetYs.value.size() ? read.offsetYs.value[i] : 0.0,
                         i < read.offsetZs.value.size() ? read.offsetZs.value[i] : 0.0);
  target.setName(name);
  target.setDatum(datum);
  target.setOffsets(offsets);
  target.setEvenNodes(read.evenNodes.value);
  target.setNodeDistances(read.nodeDistances.value);
  target.setEvenResults(read.evenResults.value);
  target.setResultDistances(read.resultDistances.value);
  target.setSections(modelObjects(read.shapes.value), read.sectionDistances.value);
  target.setMaterials(modelObjects(read.materials.value), read.materialDistances.value);
  return "OK";
}

bool ColumnTypeEditor::isColumnTypeModified(const PageValues& pages) const {
  // A new type counts as modified even when nothing was edited, or it would never get its command.
  if (newType) return true;
  if (workingName != loadedName || workingReference != loadedReference) return true;
  const PageValues& loaded = loadedPages_;
  return !sameLayout(pages.sections, loaded.sections) || !sameLayout(pages.materials, loaded.materials) ||
         pages.offsetDistances != loaded.offsetDistances || pages.offsetYs != loaded.offsetYs ||
         pages.offsetZs != loaded.offsetZs || !(pages.results == loaded.results) ||
         !(pages.nodes == loaded.nodes);
}

// The pages are collected before the test for changes, so an unreadable page is reported even for
// an untouched type. The loaded values aren't refreshed here: without a new loadColumnType, a
// second commit would find the same difference and queue it again.
std::string ColumnTypeEditor::commitColumnType(int datum, const PageValues& pages, const ReadBack& read) {
  ColumnType scratch;
  if (std::string problem = collectColumnType(workingName, datum, read, scratch); problem != "OK")
    return problem;
  if (!isColumnTypeModified(pages)) return "OK";
  // Only a type that is in the list can be written; the placeholder never is.
  if (loadedPosition < 0 || loadedPosition >= count()) return "OK";
  ColumnType& working = *types_[static_cast<std::size_t>(loadedPosition)];
  // Has to run before working is overwritten, as it takes the stored numbers from there. After a
  // switch of reference the collected numbers are used throughout, because the stored ones belong
  // to the old datum.
  if (!newType && workingReference == loadedReference) keepUntouchedPages(pages, working, scratch);
  // The old state is copied before the assignment. A new type has none, and the null tells the
  // command so.
  std::unique_ptr<ColumnType> old = newType ? nullptr : std::make_unique<ColumnType>(working);
  working = scratch;
  // The command gets its own copy, so later edits to the working type don't alter what is already
  // queued.
  pending_.push_back(
      std::make_unique<ColumnTypeCmd>(std::move(old), std::make_unique<ColumnType>(scratch), loadedPosition));
  newType = false;
  return "OK";
}

// Distances and entries go back page by page, so an edit on one page doesn't cost the others their
// exact values. Counts and distances of one page are restored together to keep them consistent.
void ColumnTypeEditor::keepUntouchedPages(const PageValues& pages, const ColumnType& stored,
                                          ColumnType& target) const {
  // A page whose texts are all still as shown stands for the type's own numbers, which its texts
  // show rounded: reading them back would move every distance of a type the user only renamed.
  const PageValues& loaded = loadedPages_;
  if (pages.offsetDistances == loaded.offsetDistances && pages.offsetYs == loaded.offsetYs &&
      pages.offsetZs == loaded.offsetZs)
    target.setOffsets(stored.getOffsets());
  if (pages.nodes == loaded.nodes) {
    target.setEvenNodes(stored.getEvenNodes());
    target.setNodeDistances(stored.getNodeDistances());
  }
  if (pages.results == loaded.results) {
    target.setEvenResults(stored.getEvenResults());
    target.setResultDistances(stored.getResultDistances());
  }
  if (sameLayout(pages.sections, loaded.sections))
    target.setSections(stored.getSections(), stored.getSectionDistances());
  if (sameLayout(pages.materials, loaded.materials))
    target.setMaterials(stored.getMaterials(), stored.getMaterialDistances());
}

// Only the list grows here; the command is queued by the commit that follows loading, for which
// newType is set. A type the model doesn't have yet can't be in use.
void ColumnTypeEditor::appendType(std::unique_ptr<ColumnType> type) {
  types_.push_back(std::move(type));
  inUse_.push_back(0);
  currentType = count() - 1;
  newType = true;
}

void ColumnTypeEditor::addNewType() {
  const BaseShape* shape = newTypeShape();
  const BaseMaterial* material = newTypeMaterial();
  if (shape == nullptr || material == nullptr) return;
  auto type = std::make_unique<ColumnType>();
  type->setName(makeUniqueName("Column Type", names()));
  type->setSections(modelObjects<BaseShape>({shape, shape}), {-1.0, -1.0});
  type->setMaterials(modelObjects<BaseMaterial>({material, material}), {-1.0, -1.0});
  appendType(std::move(type));
}

// Copies the working type from the list, so page edits that haven't been committed are not in the
// copy. The name is chosen while the source is still listed, which keeps the two apart.
void ColumnTypeEditor::copyCurrentType() {
  if (currentType < 0 || currentType >= count()) return;
  auto copy = std::make_unique<ColumnType>(*types_[static_cast<std::size_t>(currentType)]);
  copy->setName(makeUniqueName(stripTrailingNumber(copy->getName(), "Column Type"), names()));
  appendType(std::move(copy));
}

// A new type must have been committed before this, otherwise its deletion would be queued without
// its addition. The command takes its copy before the erase destroys the type.
void ColumnTypeEditor::deleteCurrentType() {
  if (currentType < 0 || currentType >= count()) return;
  const auto at = static_cast<std::size_t>(currentType);
  pending_.push_back(
      std::make_unique<ColumnTypeCmd>(std::make_unique<ColumnType>(*types_[at]), nullptr, currentType));
  types_.erase(types_.begin() + currentType);
  inUse_.erase(inUse_.begin() + currentType);
  // The selection moves to the type that takes the deleted one's place, or back by one at the end.
  // With three types, deleting index 0 leaves 0 and deleting index 2 gives 1; deleting the only
  // type gives -1.
  if (currentType >= count()) --currentType;
  newType = false;
}

// Each command's position refers to the list as the commands before it left it, so the queue must
// keep its order.
void ColumnTypeEditor::executeCommands() {
  handOverAsOneStep(sink_, pending_);
}
