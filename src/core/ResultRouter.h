#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/DataTransport.h"

// Routes the document's data requests to the objects that answer them. A provider registers one
// answer per (provider kind, record class) while it can answer -- the bridge model and the load
// manager while they exist, the structural model from the analysis stage "fe" on -- and withdraws
// them when it goes. ask() picks the answer by the record's provider kind and its exact dynamic
// type, so requesters and providers need not link each other and nobody compares class names.
//
// A request without an answer (its provider does not exist or cannot answer yet, or answers no
// such record) is left as the requester filled it; ask() returns false and the router counts it
// under unanswered(), so a request that nobody serves shows instead of silently keeping zeros.
class ResultRouter {
 public:
  template <class Record>
  using Answer = std::function<void(Record&)>;

  struct Unanswered {
    ProviderKind kind = ProviderKind::none;
    std::string record;  // the record's class name
    int count = 0;
  };

  ResultRouter() = default;
  ResultRouter(const ResultRouter&) = delete;
  ResultRouter& operator=(const ResultRouter&) = delete;

  // Replaces an earlier answer for the same kind and record class. The record class is matched
  // exactly: a class derived from Record needs an answer of its own.
  template <class Record>
  void answer(ProviderKind kind, Answer<Record> answer) {
    static_assert(std::is_base_of_v<DataTransport, Record>, "answers take data requests");
    answers_[Key{kind, std::type_index(typeid(Record))}] =
        std::make_shared<const Routed>([answer = std::move(answer)](DataTransport& record) {
          // ask() matched the dynamic type exactly, so the record is a Record.
          answer(static_cast<Record&>(record));
        });
  }

  // Every answer of the kind goes: its provider is gone, or its results no longer count.
  void withdraw(ProviderKind kind);
  void withdrawAll() { answers_.clear(); }

  template <class Record>
  bool answers(ProviderKind kind) const {
    return answers_.count(Key{kind, std::type_index(typeid(Record))}) != 0;
  }

  // Hands the record to its answer; false, and the request counted as unanswered, when there is
  // none.
  bool ask(DataTransport& record);

  const std::vector<Unanswered>& unanswered() const { return unanswered_; }
  void clearUnanswered() { unanswered_.clear(); }

 private:
  using Key = std::pair<ProviderKind, std::type_index>;
  using Routed = std::function<void(DataTransport&)>;

  // Shared, so an answer that withdraws answers while it runs keeps itself alive.
  std::map<Key, std::shared_ptr<const Routed>> answers_;
  std::vector<Unanswered> unanswered_;
};
