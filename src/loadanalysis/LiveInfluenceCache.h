#pragma once

#include <map>
#include <vector>

class BridgePoint;

// The six influence lines of result points as the structural model answers them, kept while the
// live loads of one analysis are computed one result at a time (a result computed on its own, or a
// document whose loads make no loader for the searches by place): every vehicle at a point, and
// the bents at their column ends, search the same lines, and building them is the costly part of
// the request. Points and bents searched by place (on worker threads, or on the document's thread
// on a single core) hold their lines in their own job instead, and let them go when the point or
// bent is done.
class LiveInfluenceCache {
 public:
  struct Lines {
    std::vector<double> positions;
    std::vector<std::vector<double>> lines;
  };

  // The lines of the point, asked for on first use.
  const Lines& linesAt(BridgePoint* point);
  void clear() { lines_.clear(); }

  // The structural model's answer for the point; no positions when nobody answers. The lines of
  // a point done with (spare) lend their storage to the answer.
  static Lines fetch(BridgePoint* point, Lines spare = {});

 private:
  std::map<const BridgePoint*, Lines> lines_;
};
