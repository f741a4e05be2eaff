#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/AlignmentHorz.h"
#include "model/AlignmentVert.h"
#include "model/Bent.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/GeneralData.h"
#include "model/GeneralDataMisc.h"
#include "model/GeneralID.h"
#include "model/PrestressCable.h"
#include "model/ReinfFlex.h"
#include "model/ReinfShear.h"
#include "model/Span.h"
#include "model/Stiffness.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/ModelRevision.h"
#include "units/ArchiStation.h"

class BridgeConnectivity;
class DocumentReferences;
class Persistence;
class Substructure;

// One typed, owning collection of the model input in the engineer's order. Insert puts the object
// before the index when it is in range and appends otherwise; get and remove throw
// std::out_of_range outside the collection; indexOf compares addresses.
template <class T>
class ModelCollection {
 public:
  explicit ModelCollection(const char* name) : name_(name) {}

  int insert(std::unique_ptr<T> object, int index) {
    bumpModelRevision();
    if (index < 0 || index >= count()) index = count();
    objects_.insert(objects_.begin() + index, std::move(object));
    return index;
  }
  std::unique_ptr<T> remove(int index) {
    check(index);
    bumpModelRevision();
    std::unique_ptr<T> object = std::move(objects_[static_cast<std::size_t>(index)]);
    objects_.erase(objects_.begin() + index);
    return object;
  }
  int count() const { return static_cast<int>(objects_.size()); }
  T* get(int index) const {
    check(index);
    return objects_[static_cast<std::size_t>(index)].get();
  }
  int indexOf(const void* object) const {
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (static_cast<const void*>(objects_[i].get()) == object) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::unique_ptr<T>>& items() { return objects_; }
  const std::vector<std::unique_ptr<T>>& items() const { return objects_; }

 private:
  void check(int index) const {
    if (index < 0 || index >= count())
      throw std::out_of_range(std::string(name_) + ": index " + std::to_string(index) + " outside 0.." +
                              std::to_string(count() - 1));
  }

  const char* name_;
  std::vector<std::unique_ptr<T>> objects_;
};

// Every input object of the structure: the general records, the begin station, the two alignments
// and one collection per kind of model object. It owns them all; objects refer to each other by
// plain pointers. Spans, bents, supports and default supports keep entries in the connectivity
// record, which insert and remove keep in step. The container refuses nothing: the editors ask its
// in-use checks before they delete.
class BridgeModelInput {
 public:
  BridgeModelInput();
  BridgeModelInput(const BridgeModelInput&) = delete;
  BridgeModelInput& operator=(const BridgeModelInput&) = delete;
  ~BridgeModelInput();

  void setConnectivity(BridgeConnectivity* connectivity) { connectivity_ = connectivity; }
  BridgeConnectivity* getConnectivity() const { return connectivity_; }
  void setGeneralID(std::unique_ptr<GeneralID> record) { generalID_ = std::move(record); }
  GeneralID* getGeneralID() const { return generalID_.get(); }
  void setGeneralData(std::unique_ptr<GeneralData> data) { generalData_ = std::move(data); }
  GeneralData* getGeneralData() const { return generalData_.get(); }
  void setGeneralDataMisc(std::unique_ptr<GeneralDataMisc> data) { generalDataMisc_ = std::move(data); }
  GeneralDataMisc* getGeneralDataMisc() const { return generalDataMisc_.get(); }
  void setBridgeBeginStation(std::unique_ptr<ArchiStation> station) { beginStation_ = std::move(station); }
  ArchiStation* getBridgeBeginStation() const { return beginStation_.get(); }
  void setAlignmentHorz(std::unique_ptr<AlignmentHorz> alignment) { alignmentHorz_ = std::move(alignment); }
  AlignmentHorz* getAlignmentHorz() const { return alignmentHorz_.get(); }
  void setAlignmentVert(std::unique_ptr<AlignmentVert> alignment) { alignmentVert_ = std::move(alignment); }
  AlignmentVert* getAlignmentVert() const { return alignmentVert_.get(); }
  void setTheDefaultSupport(std::unique_ptr<BridgeSupport> support) {
    theDefaultSupport_ = std::move(support);
  }
  BridgeSupport* getTheDefaultSupport() const { return theDefaultSupport_.get(); }

#define ORVALE_MODEL_COLLECTION(Type, Singular, Plural, member)   \
  void insert##Singular(std::unique_ptr<Type> object, int index); \
  std::unique_ptr<Type> remove##Singular(int index);              \
  int getNum##Plural() const {                                    \
    return member.count();                                        \
  }                                                               \
  Type* get##Singular(int index) const {                          \
    return member.get(index);                                     \
  }                                                               \
  int get##Singular##Index(const void* object) const {            \
    return member.indexOf(object);                                \
  }

  ORVALE_MODEL_COLLECTION(BaseShape, SectionShape, SectionShapes, sectionShapes_)
  ORVALE_MODEL_COLLECTION(BaseMaterial, Material, Materials, materials_)
  ORVALE_MODEL_COLLECTION(Stiffness, Stiffness, Stiffnesses, stiffnesses_)
  ORVALE_MODEL_COLLECTION(ColumnType, ColumnType, ColumnTypes, columnTypes_)
  ORVALE_MODEL_COLLECTION(Span, Span, Spans, spans_)
  ORVALE_MODEL_COLLECTION(Bent, Bent, Bents, bents_)
  ORVALE_MODEL_COLLECTION(Column, Column, Columns, columns_)
  ORVALE_MODEL_COLLECTION(BridgeSupport, BridgeSupport, BridgeSupports, bridgeSupports_)
  ORVALE_MODEL_COLLECTION(BridgeSupport, DefaultSupport, DefaultSupports, defaultSupports_)
  ORVALE_MODEL_COLLECTION(PrestressCable, PrestressCable, PrestressCables, prestressCables_)
  ORVALE_MODEL_COLLECTION(ReinfFlex, ReinforcementFlexure, ReinforcementFlexure, reinforcementFlexure_)
  ORVALE_MODEL_COLLECTION(ReinfShear, ReinforcementShear, ReinforcementShear, reinforcementShear_)
#undef ORVALE_MODEL_COLLECTION

  bool isDefaultSupport(const Substructure* sub) const {
    return defaultSupports_.indexOf(sub) >= 0;
  }
  // Every default support takes the template's settings.
  void applyDefaultSupport();

  // Whether an object of the input names it in a field that does not follow it by itself (the
  // connectivity, a connection's owner, a bent's columns do): read from references(). The
  // template support counts too: new default supports copy its connections.
  bool isSectionShapeUsed(const BaseShape* shape) const;
  bool isMaterialUsed(const BaseMaterial* material) const;
  bool isStiffnessUsed(const Stiffness* stiffness) const;
  bool isColumnTypeUsed(const ColumnType* type) const;
  bool isSpanUsed(const Span* span) const;

  // Every reference between the input's objects as its save writes them, in one walk.
  std::unique_ptr<DocumentReferences> references() const;
  // Writes the input for such a walk, in a block of the model's key whose own references (the
  // connectivity's) follow their objects by themselves, as in the model's; a missing general
  // record or template support is passed over.
  void writeReferences(Persistence& persistence) const;

  // The reinforcement in the engineer's order, as the reinforcement requests take it.
  std::vector<ReinfFlex*> getReinforcementFlexureList() const;
  std::vector<ReinfShear*> getReinforcementShearList() const;

  // Written into the bridge model's element; the connectivity's keys go in the middle.
  // The general data records' keys only with the flag (a document before 1.0.0 has none).
  void persist(Persistence& persistence, bool withGeneralData);
  // After loading: the references between collections stay inside this model.
  void checkLoaded() const;

 private:
  class ReferenceBlock;
  // What persist transfers; `whole` asks for every record (a save or a load).
  void transferParts(Persistence& persistence, bool withGeneralData, bool whole);

  // The block writeReferences writes the input in: a walk's places point at it while they are read.
  std::unique_ptr<ReferenceBlock> referenceBlock_;
  BridgeConnectivity* connectivity_ = nullptr;
  std::unique_ptr<GeneralID> generalID_;
  std::unique_ptr<GeneralData> generalData_;
  std::unique_ptr<GeneralDataMisc> generalDataMisc_;
  std::unique_ptr<ArchiStation> beginStation_;
  std::unique_ptr<AlignmentHorz> alignmentHorz_;
  std::unique_ptr<AlignmentVert> alignmentVert_;
  ModelCollection<Span> spans_{"Spans"};
  ModelCollection<Bent> bents_{"Bents"};
  ModelCollection<Column> columns_{"Columns"};
  ModelCollection<BridgeSupport> bridgeSupports_{"BridgeSupports"};
  ModelCollection<BridgeSupport> defaultSupports_{"DefaultSupports"};
  std::unique_ptr<BridgeSupport> theDefaultSupport_;
  ModelCollection<ColumnType> columnTypes_{"ColumnTypes"};
  ModelCollection<BaseShape> sectionShapes_{"SectionShapes"};
  ModelCollection<BaseMaterial> materials_{"Materials"};
  ModelCollection<Stiffness> stiffnesses_{"Stiffnesses"};
  ModelCollection<PrestressCable> prestressCables_{"PrestressCables"};
  ModelCollection<ReinfFlex> reinforcementFlexure_{"ReinforcementFlexure"};
  ModelCollection<ReinfShear> reinforcementShear_{"ReinforcementShear"};
};
