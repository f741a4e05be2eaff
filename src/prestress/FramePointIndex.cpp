#include "prestress/FramePointIndex.h"

#include <algorithm>
#include <utility>

#include "core/DocumentContext.h"
#include "model/BridgeModel.h"
#include "sections/ModelRevision.h"

FramePointIndex::Key FramePointIndex::keyOf(const std::vector<const BridgeFrame*>& frames) {
  Key key;
  key.model = documentContext().bridgeModel();
  key.revision = modelRevision();
  key.pointLists = key.model != nullptr ? key.model->getPointListStamp() : 0;
  key.frames = frames;
  key.extents.reserve(frames.size());
  for (const BridgeFrame* frame : frames)
    key.extents.push_back(frame != nullptr ? frame->getExtent() : FrameExtent{});
  return key;
}

int FramePointIndex::find(const std::vector<const BridgeFrame*>& frames, const BridgePoint* point) {
  if (point == nullptr || frames.empty()) return -1;
  Key key = keyOf(frames);
  const std::lock_guard<std::mutex> hold(lock_);
  if (!known_ || !(key == key_)) {
    // The map is made on the second look-up under the same key: while the key moves on with
    // every look-up, each is answered from the frames' own listings, as cheaply as it can be.
    if (!(pending_ && key == pendingKey_)) {
      pendingKey_ = std::move(key);
      pending_ = true;
      known_ = false;
      frameOf_.clear();
      return search(frames, point);
    }
    frameOf_.clear();
    std::vector<BridgePoint*> points;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (frames[i] == nullptr) continue;
      frames[i]->getBridgePoints(points, true, 0);
      // An earlier frame keeps a point that a later one lists too.
      for (BridgePoint* listed : points) frameOf_.emplace(listed, static_cast<int>(i));
    }
    key_ = std::move(key);
    known_ = true;
    pending_ = false;
  }
  const auto found = frameOf_.find(point);
  return found != frameOf_.end() ? found->second : -1;
}

int FramePointIndex::search(const std::vector<const BridgeFrame*>& frames, const BridgePoint* point) {
  std::vector<BridgePoint*> points;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i] == nullptr) continue;
    frames[i]->getBridgePoints(points, true, 0);
    if (std::find(points.begin(), points.end(), point) != points.end()) return static_cast<int>(i);
  }
  return -1;
}

void FramePointIndex::forget() {
  const std::lock_guard<std::mutex> hold(lock_);
  known_ = false;
  pending_ = false;
  frameOf_.clear();
}
