#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "model/BridgeFrame.h"

class BridgeModel;
class BridgePoint;

// Which of a list of frames holds a point among its restricted superstructure points
// (BridgeFrame::getBridgePoints with restrict): the frames' points are listed once into a map and
// listed again when what they came from moves on -- the document's model, its revision and its
// point lists, the frames and their extents. So a look-up costs the same however many points
// the frames have, and never answers from points of an earlier listing. The points themselves
// are taken as never edited in place (the model replaces them). Safe to share between threads.
// Should the key move on at every look-up, each costs what searching the listings costs.
class FramePointIndex {
 public:
  // The place in frames of the first frame that holds the point; -1 when none does (a null frame
  // holds nothing).
  int find(const std::vector<const BridgeFrame*>& frames, const BridgePoint* point);
  // Lists the points again on the next look-up.
  void forget();

 private:
  struct Key {
    const BridgeModel* model = nullptr;
    std::uint64_t revision = 0;
    std::uint64_t pointLists = 0;
    std::vector<const BridgeFrame*> frames;
    std::vector<FrameExtent> extents;
    bool operator==(const Key&) const = default;
  };
  static Key keyOf(const std::vector<const BridgeFrame*>& frames);
  // The frames' own listings, searched one after the other.
  static int search(const std::vector<const BridgeFrame*>& frames, const BridgePoint* point);

  std::mutex lock_;
  bool known_ = false;
  Key key_;
  // The key of the last look-up that found the map out of date.
  bool pending_ = false;
  Key pendingKey_;
  std::unordered_map<const BridgePoint*, int> frameOf_;
};
