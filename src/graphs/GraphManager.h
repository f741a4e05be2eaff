#pragma once

// The graph selection and the current graph generator.
class GraphManager {
 public:
  GraphManager() = default;
  GraphManager(const GraphManager&) = delete;
  GraphManager& operator=(const GraphManager&) = delete;
  virtual ~GraphManager();
};
