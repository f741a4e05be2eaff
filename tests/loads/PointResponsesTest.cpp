/*
 * Drives a container of responses through filling, replacing, emptying and resizing, and after
 * these steps compares its lookup by point with a plain scan of its places.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "loads/PointResponses.h"
#include "model/BridgePoint.h"

namespace {

// The lookup needs no more of a response than getPoint().
struct Response {
  explicit Response(const BridgePoint* at) : point(at) {}
  const BridgePoint* getPoint() const { return point; }
  const BridgePoint* point;
};

// The index answers what a scan of the places in order would answer, through every change.
TEST(PointResponses, FindsWhatAScanInPlaceOrderWouldFind) {
  BridgePoint a, b, c;
  PointResponses<Response> responses;
  const auto scan = [&responses](const BridgePoint* point) -> Response* {
    for (const auto& response : responses.items())
      if (response && response->getPoint() == point) return response.get();
    return nullptr;
  };
  // Asks for null and for points not held too, so misses are compared as well as hits.
  const auto agrees = [&](const char* state) {
    for (const BridgePoint* point : std::vector<const BridgePoint*>{&a, &b, &c, nullptr})
      EXPECT_EQ(responses.find(point), scan(point)) << state;
  };

  agrees("empty");
  responses.resize(4);
  // Filled out of order, with a point twice: the lower place wins.
  responses.set(3, std::make_unique<Response>(&a));
  // Set after place 3 but lower, so it must take over the lookup of a.
  responses.set(1, std::make_unique<Response>(&a));
  responses.set(0, std::make_unique<Response>(&b));
  agrees("filled");
  EXPECT_EQ(responses.find(&a), responses.items()[1].get());
  EXPECT_EQ(responses.find(&c), nullptr);

  // Refilling and emptying places.
  responses.set(1, std::make_unique<Response>(&c));
  agrees("refilled");
  // With place 1 now holding c, a must be found again at place 3.
  EXPECT_EQ(responses.find(&a), responses.items()[3].get());
  responses.set(3, nullptr);
  agrees("emptied");
  EXPECT_EQ(responses.find(&a), nullptr);
  // Emptied places stay as nulls, so positions still match.
  EXPECT_EQ(responses.pointers(), (std::vector<Response*>{responses.items()[0].get(),
                                                          responses.items()[1].get(), nullptr, nullptr}));

  // Resizing drops the kept places too: b stood at place 0 and is gone.
  responses.resize(2);
  agrees("resized");
  EXPECT_EQ(responses.find(&b), nullptr);
  responses.clear();
  EXPECT_TRUE(responses.items().empty());
}

}  // namespace
