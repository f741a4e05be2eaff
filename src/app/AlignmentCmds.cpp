#include "app/AlignmentCmds.h"

#include <utility>

#include "core/AppManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"

namespace {

// The model's object takes the values; where the model has none, it gets a copy of its own.
template <class T>
void install(T* current, const T& values, std::unique_ptr<T>& made) {
  if (current) {
    *current = values;
  } else {
    made = std::make_unique<T>(values);
  }
}

AlignmentHorz* modelAlignment(const BridgeModelInput& input, const AlignmentHorz*) {
  return input.getAlignmentHorz();
}
AlignmentVert* modelAlignment(const BridgeModelInput& input, const AlignmentVert*) {
  return input.getAlignmentVert();
}
void setModelAlignment(BridgeModelInput& input, std::unique_ptr<AlignmentHorz> alignment) {
  input.setAlignmentHorz(std::move(alignment));
}
void setModelAlignment(BridgeModelInput& input, std::unique_ptr<AlignmentVert> alignment) {
  input.setAlignmentVert(std::move(alignment));
}

}  // namespace

template <class A>
AlignmentCmd<A>::AlignmentCmd(std::unique_ptr<A> newAlignment, std::unique_ptr<ArchiStation> newBeginStation)
    : newAlignment_(std::move(newAlignment)), newBeginStation_(std::move(newBeginStation)) {
  const AppManager* manager = getAppManager();
  const BridgeModel* model = manager ? manager->getBridgeModel() : nullptr;
  const BridgeModelInput* input = model ? model->getModelInput() : nullptr;
  if (!input) return;
  if (const A* alignment = modelAlignment(*input, static_cast<const A*>(nullptr)))
    oldAlignment_ = std::make_unique<A>(*alignment);
  if (const ArchiStation* station = input->getBridgeBeginStation())
    oldBeginStation_ = std::make_unique<ArchiStation>(*station);
  if (newAlignment_) newAlignment_->setBridgeBeginStation(input->getBridgeBeginStation());
}

template <class A>
AlignmentCmd<A>::~AlignmentCmd() = default;

template <class A>
BridgeModelInput& AlignmentCmd<A>::input() const {
  return *getBridgeModel()->getModelInput();
}

template <class A>
void AlignmentCmd<A>::execute() {
  elevations_ = ColumnElevations(*getBridgeModel());
  BridgeModelInput& in = input();
  if (newBeginStation_) {
    std::unique_ptr<ArchiStation> made;
    install(in.getBridgeBeginStation(), *newBeginStation_, made);
    if (made) in.setBridgeBeginStation(std::move(made));
  }
  if (newAlignment_) {
    std::unique_ptr<A> made;
    install(modelAlignment(in, static_cast<const A*>(nullptr)), *newAlignment_, made);
    if (made) setModelAlignment(in, std::move(made));
  }
  closingStep();
  elevations_.keepUnmoved(*getBridgeModel());
}

template <class A>
void AlignmentCmd<A>::undo() {
  BridgeModelInput& in = input();
  // What the model did not have before the execute, it does not keep.
  if (oldAlignment_) {
    std::unique_ptr<A> made;
    install(modelAlignment(in, static_cast<const A*>(nullptr)), *oldAlignment_, made);
    if (made) setModelAlignment(in, std::move(made));
  } else if (newAlignment_) {
    setModelAlignment(in, std::unique_ptr<A>());
  }
  if (oldBeginStation_) {
    std::unique_ptr<ArchiStation> made;
    install(in.getBridgeBeginStation(), *oldBeginStation_, made);
    if (made) in.setBridgeBeginStation(std::move(made));
  } else if (newBeginStation_) {
    in.setBridgeBeginStation(nullptr);
  }
  closingStep();
  elevations_.restore(*getBridgeModel());
}

template <class A>
void AlignmentCmd<A>::closingStep() {
  // The copies carry the begin station they were made with; both alignments must name the one
  // the model holds now, which a model without one may just have gained or lost.
  BridgeModelInput& in = input();
  if (AlignmentHorz* horizontal = in.getAlignmentHorz())
    horizontal->setBridgeBeginStation(in.getBridgeBeginStation());
  if (AlignmentVert* vertical = in.getAlignmentVert())
    vertical->setBridgeBeginStation(in.getBridgeBeginStation());
  getBridgeModel()->updateBentColumns();
}

template class AlignmentCmd<AlignmentHorz>;
template class AlignmentCmd<AlignmentVert>;
