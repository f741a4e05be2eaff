#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class BridgeModelInput;
class BridgeSupport;
class Persistence;
class Span;
class Substructure;

// The order of the spans along the bridge and the substructures between them. Per span: the spans
// behind and ahead and the substructures at its begin and end; per bent, support and default
// support: the spans behind and ahead. Entry i of each vector belongs to object i of the model
// input's collection, which keeps the vectors in step when it inserts or removes. Every walk along
// the bridge follows these links, never the order of the collections.
//
// The edits relink only; a span end left without a substructure gets a default support copied
// from the model input's template, and a default support no longer needed is deleted.
class BridgeConnectivity {
 public:
  BridgeConnectivity() = default;
  BridgeConnectivity(const BridgeConnectivity&) = delete;
  BridgeConnectivity& operator=(const BridgeConnectivity&) = delete;

  void setModelInput(BridgeModelInput* input) { input_ = input; }

  // Bookkeeping of the model input; an index outside the collection appends.
  void insertSpanEntries(int index);
  void removeSpanEntries(int index);
  void insertBentEntries(int index);
  void removeBentEntries(int index);
  void insertSupportEntries(int index);
  void removeSupportEntries(int index);
  void insertDefSupportEntries(int index);
  void removeDefSupportEntries(int index);

  // From null: the first span (ahead) or the last span (back).
  Span* getSpanAhedOfSpan(const Span* span) const;
  Span* getSpanBackOfSpan(const Span* span) const;
  // The attached span of lowest index without a span behind (ahead); null when none.
  Span* getFirstSpan() const;
  Span* getLastSpan() const;
  Substructure* getSubBackOfSpan(const Span* span) const;
  Substructure* getSubAhedOfSpan(const Span* span) const;
  Span* getSpanBackOfSub(const Substructure* sub) const;
  Span* getSpanAhedOfSub(const Substructure* sub) const;
  Substructure* getFirstSubstructure() const;
  Substructure* getLastSubstructure() const;
  // From null: the first substructure.
  Substructure* getSubAhedOfSub(const Substructure* sub) const;
  bool hasStandAloneSub() const { return standAloneSub_ != nullptr; }
  // The attached spans from the first to the last, and the substructures from the first to the
  // last (the stand-alone one alone). A chain that comes round to itself, as damaged links can,
  // ends before the first object met a second time, so every walk ends.
  std::vector<Span*> spansInOrder() const;
  std::vector<Substructure*> substructuresInOrder() const;

  void connectSpan(Span* span, Span* back, Span* ahead);
  void disconnectSpan(Span* span);
  void connectSubstructure(Substructure* sub, Span* back, Span* ahead);
  void disconnectSubstructure(Substructure* sub);

  void persist(Persistence& persistence);
  // After loading: every vector as long as its collection and referring only to the model's own
  // spans and substructures, the links from the spans and from the substructures agreeing and
  // making one row of spans; otherwise PersistenceException naming the keys (and, while the
  // document's objects finish loading, their lines).
  void checkLoaded() const;

 private:
  int spanIndex(const Span* span) const;
  // The two entries of a bent, support or default support; null for anything else.
  Span** spanBackEntry(const Substructure* sub);
  Span** spanAhedEntry(const Substructure* sub);
  Span* const* spanBackEntry(const Substructure* sub) const;
  Span* const* spanAhedEntry(const Substructure* sub) const;
  void setSpanBackOfSub(const Substructure* sub, Span* span);
  void setSpanAhedOfSub(const Substructure* sub, Span* span);
  BridgeSupport* makeDefaultSupport();
  void dropDefaultSupport(Substructure* sub);
  void release(Substructure* sub);
  bool isDefault(const Substructure* sub) const;
  void checkAgreement() const;
  // "bent "B"", "support "S"", "default support "D"" or "none".
  std::string describe(const Substructure* sub) const;
  // The key, object and line of a substructure's entry: "SpanBackOfBent of bent "B" at line 12".
  std::string subField(const Substructure* sub, bool back) const;

  BridgeModelInput* input_ = nullptr;
  Substructure* standAloneSub_ = nullptr;
  std::vector<Span*> spanBackOfSpan_;
  std::vector<Span*> spanAhedOfSpan_;
  std::vector<Substructure*> subBackOfSpan_;
  std::vector<Substructure*> subAhedOfSpan_;
  std::vector<Span*> spanBackOfBent_;
  std::vector<Span*> spanAhedOfBent_;
  std::vector<Span*> spanBackOfSupport_;
  std::vector<Span*> spanAhedOfSupport_;
  std::vector<Span*> spanBackOfDefSupport_;
  std::vector<Span*> spanAhedOfDefSupport_;
  mutable std::unordered_map<const Span*, int> spanIndexCache_;
  mutable std::uint64_t spanIndexRevision_ = 0;

 public:
  // The substructure standing alone, whatever spans are attached; null when none does.
  Substructure* getStandAloneSub() const { return standAloneSub_; }
};
