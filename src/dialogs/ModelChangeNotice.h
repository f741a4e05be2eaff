#pragma once

class BridgeDoc;

// How a dialog that edits the loads, the settings or the specification directly tells the open
// document that its model changed (the results go, the catalogue is rebuilt, the document is
// marked modified, the views are updated). An interface, so that a test counts the calls.
class ModelChangeNotice {
 public:
  virtual ~ModelChangeNotice() = default;
  virtual void notifyModelChanged() = 0;
};

// The notice of the open document.
class DocumentChangeNotice : public ModelChangeNotice {
 public:
  explicit DocumentChangeNotice(BridgeDoc& document) : document_(document) {}
  void notifyModelChanged() override;

 private:
  BridgeDoc& document_;
};
