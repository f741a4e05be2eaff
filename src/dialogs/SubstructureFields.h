#pragma once

#include <memory>
#include <string>
#include <vector>

#include "units/ArchiBearing.h"

class BaseDlpConnection;
class BridgeCmd;
class BridgeModel;
class CommandSink;
class SkewEntry;
class Span;
class Stiffness;
class Substructure;

// What the bents and the supports dialogs share of a substructure on show: its skew and its
// connections as the pages received them, how they are read back, and how the dialogs' queues and
// place pickers meet the model.

// The values last handed to the pages; a store compares the pages with them.
struct ShownSubstructure {
  std::string name;
  int skewType = 0;
  std::string skewAngleText;
  std::string bearingText;
  // What the two texts were made from: a text still as shown reads back as these, unrounded.
  double skewAngle = 0.0;
  ArchiBearing bearing;
  bool jointed = false;
  int backType = 0;
  Stiffness* backTranslation = nullptr;
  Stiffness* backRotation = nullptr;
  int aheadType = 0;
  Stiffness* aheadTranslation = nullptr;
  Stiffness* aheadRotation = nullptr;
};

// Fills the shown values from the substructure and hands them to the skew entry's and the
// connection page's members. A spring the page does not offer (every internal spring of a keyword
// connection) is handed as the list's first entry and kept as none.
void showSubstructure(const Substructure& substructure, ShownSubstructure& shown, SkewEntry& skew,
                      BaseDlpConnection& page);
// The skew and the connections from the controls into the target (its name is the caller's):
// "OK" or the first problem. With what was shown, a skew angle or bearing whose text is still the
// one shown is stored as it was, not as the text reads.
std::string readSubstructure(const SkewEntry& skew, const BaseDlpConnection& page, Substructure& target,
                             const ShownSubstructure* shown = nullptr);
// Whether the controls differ from what was shown; a spring counts only for a spring connection.
bool substructureChanged(const ShownSubstructure& shown, const SkewEntry& skew,
                         const BaseDlpConnection& page);

// The profile grade where a substructure stands: at the begin of the span ahead, else at the end of
// the span behind, else 0.
double profileGradeAt(const Span* back, const Span* ahead);
std::vector<Span*> spansInBridgeOrder(const BridgeModel& model);
// The model's index of the span at that position of spansInBridgeOrder; -1 out of range.
int modelSpanIndex(const BridgeModel& model, int position);

// Hands the queue over in order, the last one closing the batch, and empties it.
void handOver(std::vector<std::unique_ptr<BridgeCmd>>& queue, CommandSink& sink);
std::vector<std::string> descriptionsOf(const std::vector<std::unique_ptr<BridgeCmd>>& queue);
