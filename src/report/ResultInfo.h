#pragma once

// The catalogue (tree) of result and report items. For now only the empty root.
class ResultInfo {
 public:
  ResultInfo() = default;
  ResultInfo(const ResultInfo&) = delete;
  ResultInfo& operator=(const ResultInfo&) = delete;
  virtual ~ResultInfo() = default;

  // Builds the whole catalogue for the current model and loads.
  void build();
  // Takes over the selection state of the old catalogue's items.
  void copyStateFrom(const ResultInfo& old);
};
