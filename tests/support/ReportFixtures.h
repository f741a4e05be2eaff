#pragma once

// The bridges the analysis reports are tested on, stored as documents in tests/data/reports/ and
// analysed for real by the tests. Both are US, LRFD, one concrete girder of 6 ft by 4 ft
// (I = 32 ft^4) with a user's modulus of 3600 ksi, the self weight, an added dead load of
// 1.0 kip/ft and the code's default vehicles:
// - one span of 100 ft, pinned at its first abutment and on rollers at the second;
// - two spans of 100 ft on a bent of two short, stocky columns between abutments on rollers, so
//   that the bent alone holds the frame along the bridge;
// - the same two spans with a hinge in span 2, 20 ft from the bent, which carries the 80 ft
//   drop-in part of the span.
// The builder below wrote the documents; with ORVALE_UPDATE_GOLDEN=1 the tests write them anew
// before they read them.

#include <functional>
#include <memory>
#include <string>

#include "core/AppManager.h"
#include "support/ProgramGuard.h"

class ReportChapter;
class ReportGenBase;
class ResultInfo;

namespace report_fixtures {

enum class Bridge { oneSpan, twoSpans, twoSpansHinged };

// Internal units are the foot and the pound force.
constexpr double kSpanLength = 100.0;
constexpr double kGirderWidth = 6.0;
constexpr double kGirderDepth = 4.0;
constexpr double kKsi = 144000.0;
constexpr double kModulus = 3600.0 * kKsi;
constexpr double kAddedDeadLoad = 1000.0;  // pounds per foot
constexpr double kColumnHeight = 10.0;
constexpr double kColumnSide = 6.0;
constexpr double kHingeDistance = 20.0;  // from the start of span 2

std::string documentPath(Bridge bridge);
// Fills a reset US, LRFD document with the bridge and its loads.
void buildBridge(AppManager& manager, Bridge bridge);
// A tendon draped from 2 ft below the top at the ends to 3.5 ft at mid-span through the first
// spans (every span for 0) ("Cable 1", jacked to 1000 kip); with unplaced, a second cable
// ("Cable 2") that lies in no span.
void addCables(AppManager& manager, bool unplaced, int spans = 0);
// Builds the bridge in a document of its own and saves it at path.
void writeDocument(Bridge bridge, const std::string& path);

// The stored bridge loaded into a batch document of its own, changed by adjust (before the
// catalogue is rebuilt), and analysed. Everything it set goes with it.
class AnalysedBridge {
 public:
  using Adjust = std::function<void(AppManager&)>;
  explicit AnalysedBridge(Bridge bridge, const Adjust& adjust = {});
  ~AnalysedBridge();
  AnalysedBridge(const AnalysedBridge&) = delete;
  AnalysedBridge& operator=(const AnalysedBridge&) = delete;

  AppManager& manager() const { return *manager_; }
  static constexpr int kAnyParameter = -1000;
  // The first leaf of the catalogue (depth first) with the id and parameter; null when none.
  ResultInfo* item(int id, int parameter = kAnyParameter) const;
  // The chapter the program's generator of the item writes; null when there is none.
  std::unique_ptr<ReportChapter> chapter(int id, int parameter = kAnyParameter) const;
  // That chapter as the report file has it (page width 80); empty when there is none.
  std::string chapterText(int id, int parameter = kAnyParameter) const;

 private:
  ProgramGuard program_;
  std::unique_ptr<AppManager> manager_;
};

// The element written alone as a report file has it.
std::string elementText(const ReportChapter& chapter, double pageWidth = 80.0);

}  // namespace report_fixtures
