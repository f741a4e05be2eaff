#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AppManager;
class BaseMaterial;
class BaseShape;
class BridgeModel;
class LoadManager;
class Span;

// Reads the card-image bridge input file of the older design system into the open document, in
// passes over its lines: materials, section shapes, the member count, the structure, trial loads,
// live loads and prestress cables. A card is one line; its code stands in columns 78-80, and a
// line of fewer than 80 characters is no card.
//
// The document is expected to be new and already switched to LFD in US units (importHXWFile
// does both). Every object goes into the model complete; a card the model refuses, or one that
// cannot be placed, is skipped and reported in the message list ("Line n, card ccc: what was
// wrong; what was done."), and the import always runs to its end. The importer's lists never own
// what they point to.
class HXWcreator {
 public:
  using Lines = std::vector<std::string>;
  using Messages = std::vector<std::string>;
  using Fields = std::vector<std::string>;

  // Works on the given document, or on the open one (getAppManager) when none is given.
  explicit HXWcreator(AppManager* manager = nullptr);
  virtual ~HXWcreator();
  HXWcreator(const HXWcreator&) = delete;
  HXWcreator& operator=(const HXWcreator&) = delete;

  void read(const Lines& lines, Messages& messages);

  // The three characters in columns 78-80, or "not a valid line" for a line of fewer than 80.
  static std::string getCardCode(const std::string& line);

  // The passes, in the order read runs them. The first says, one message a card, where a column
  // that a pass reads as a number holds what no card number does, and what it is read as.
  void checkNumberColumns(const Lines& lines, Messages& messages);
  void readMaterialCards(const Lines& lines, Messages& messages);
  void readSectionCards(const Lines& lines, Messages& messages);
  void countMemberCards(const Lines& lines, Messages& messages);
  void readStructureCards(const Lines& lines, Messages& messages);
  void readTrialCards(const Lines& lines, Messages& messages);
  void readLiveLoadCards(const Lines& lines, Messages& messages);
  void readPrestressCards(const Lines& lines, Messages& messages);

  // The card layouts; each fills its fields of the vector (30 texts) and leaves the others.
  static void splitMemberCard(const std::string& line, Fields& fields);
  static void splitBoxGirderCard(const std::string& line, Fields& fields);
  static void splitSectionCard(const std::string& line, Fields& fields);
  static void splitPrestressCard(const std::string& line, Fields& fields);
  static void splitTrialCard(const std::string& line, Fields& fields);
  static void splitDesignLiveLoadCard(const std::string& line, Fields& fields);
  static void splitPermitTruckCard(const std::string& line, Fields& fields);

  int getSpanCardCount() const { return spanCardCount_; }
  const std::vector<BaseMaterial*>& getMaterialsMade() const { return materialsMade_; }
  const std::vector<BaseShape*>& getShapesMade() const { return shapesMade_; }
  const std::vector<Span*>& getSpans() const { return spans_; }

  // The first material made of that name, or null.
  BaseMaterial* findMaterialByName(const std::string& name) const;

 private:
  // The shape a card defines or refers to, by what the card says rather than by the shape's
  // name: member-located names run the member number into the distance ("312.5" is member 3
  // at 12.5 ft and member 31 at 2.5 ft).
  static std::string boxShapeKey(const Fields& fields);
  static std::string sectionShapeKey(const Fields& fields);

  // The first material made whose modulus differs from e by less than 1 lb/ft2 and whose unit
  // weight is w, or null.
  BaseMaterial* findMatchingMaterial(double e, double w) const;
  void addMaterial(BaseMaterial* material, const std::string& name);
  void addShape(BaseShape* shape, std::string name, const std::string& key, int lineIndex,
                const std::string& code, Messages& messages);
  BaseShape* dummySection();

  struct Member;
  void applyBoxCard(Member& member, const Fields& fields, int lineIndex, Messages& messages);
  void applySectionCard(Member& member, const Fields& fields, int lineIndex, Messages& messages);
  void makeSpan(Member& member, int lineIndex, Messages& messages);
  void makeBent(Member& member, int lineIndex, Messages& messages);

  // Names made so far, and makeUniqueName's answer without its scan of the whole list: names are
  // only ever added, so the smallest free number of a base never goes down.
  class NameList {
   public:
    bool contains(const std::string& name) const { return names_.count(name) != 0; }
    void add(const std::string& name) { names_.insert(name); }
    std::string makeUnique(const std::string& base);
    void clear() {
      names_.clear();
      next_.clear();
    }

   private:
    std::set<std::string> names_;
    std::map<std::string, int> next_;
  };

  BridgeModel& model() const;
  LoadManager& loads() const;

  AppManager* manager_ = nullptr;
  int spanCardCount_ = 0;
  std::vector<BaseMaterial*> materialsMade_;
  NameList materialNamesMade_;
  // Making index and material by modulus, and the first material of each name, so that a file
  // of many materials is not searched whole for every card.
  std::multimap<double, std::pair<std::size_t, BaseMaterial*>> materialsByModulus_;
  std::map<std::string, BaseMaterial*> materialsByName_;
  bool prestressZeroMade_ = false;
  std::vector<BaseShape*> shapesMade_;
  NameList shapeNamesMade_;
  std::map<std::string, BaseShape*> shapesByKey_;
  BaseShape* dummySection_ = nullptr;
  // The box-girder and section cards of each member number, line indices in file order, each
  // card split once.
  struct SectionCard {
    int line = 0;
    std::string code;
    Fields fields;
  };
  std::map<int, std::vector<SectionCard>> memberSectionCards_;
  std::vector<Span*> spans_;
  int bentsMade_ = 0;
};
