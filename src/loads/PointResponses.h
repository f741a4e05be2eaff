#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class BridgePoint;

// The owned responses of a list of points, one place per point (empty where a point has none),
// found by their point in constant time: a request for every point of the bridge stays linear.
// Where two responses share a point, the one at the lower place is found, as a scan in list order
// would find it.
template <class Response>
class PointResponses {
 public:
  void clear() {
    responses_.clear();
    places_.clear();
  }
  // Count empty places.
  void resize(std::size_t count) {
    clear();
    responses_.resize(count);
  }
  // Fills a place; null empties it.
  void set(std::size_t place, std::unique_ptr<Response> response) {
    const bool refill = responses_[place] != nullptr;
    responses_[place] = std::move(response);
    if (refill) {
      reindex();
    } else if (const Response* added = responses_[place].get()) {
      index(added->getPoint(), place);
    }
  }

  Response* find(const BridgePoint* point) const {
    const auto found = places_.find(point);
    return found == places_.end() ? nullptr : responses_[found->second].get();
  }
  const std::vector<std::unique_ptr<Response>>& items() const { return responses_; }
  std::vector<Response*> pointers() const {
    std::vector<Response*> out;
    out.reserve(responses_.size());
    for (const auto& response : responses_) out.push_back(response.get());
    return out;
  }

 private:
  void index(const BridgePoint* point, std::size_t place) {
    const auto [entry, added] = places_.emplace(point, place);
    if (!added && place < entry->second) entry->second = place;
  }
  void reindex() {
    places_.clear();
    for (std::size_t i = 0; i < responses_.size(); ++i)
      if (responses_[i]) index(responses_[i]->getPoint(), i);
  }

  std::vector<std::unique_ptr<Response>> responses_;
  std::unordered_map<const BridgePoint*, std::size_t> places_;
};
