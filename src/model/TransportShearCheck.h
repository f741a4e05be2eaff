#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"
#include "model/ShearResults.h"

class BridgeObject;
class BridgePoint;
class ShearSkewResultsBase;

// The shear check results of a span (ProviderKind::codeChecks, set by the constructor; a null span asks
// for every check section): the full-width results and the results of skewed sections.
class TransportShearCheck : public DataTransport {
 public:
  explicit TransportShearCheck(BridgeObject* span) : span_(span) { setProvider(ProviderKind::codeChecks); }

  std::string getClassName() const override { return "TransportShearCheck"; }

  BridgeObject* getMember() const { return span_; }
  void setShearResults(std::vector<ShearResults> results) { results_ = std::move(results); }
  void setSkewResults(std::vector<ShearSkewResultsBase*> results) { skewResults_ = std::move(results); }

  // Kind 0: the full-width results; kind 1: girder 0, 1 or 2 of every skewed section. A null
  // location takes every section, else only the sections at that point, in stored order. Any
  // other kind gives an empty vector.
  std::vector<ShearResults> getShearResults(int kind, int girder, const BridgePoint* location) const;

 private:
  BridgeObject* span_ = nullptr;
  std::vector<ShearResults> results_;
  std::vector<ShearSkewResultsBase*> skewResults_;
};
