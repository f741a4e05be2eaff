#pragma once

#include <stdexcept>
#include <string>

// Raised by the finite-element library when it cannot give a meaningful answer: a singular or
// unstable system, a solver failure, input that no element can be built from.
class FE_Error : public std::runtime_error {
 public:
  explicit FE_Error(const std::string& what) : std::runtime_error(what) {}
};

// A system the solver cannot solve: singular, unstable or without support. Names the
// equation where it was found (-1 when no single equation is to blame).
class FE_SingularError : public FE_Error {
 public:
  FE_SingularError(const std::string& what, int equation) : FE_Error(what), equation_(equation) {}
  int equation() const { return equation_; }

 private:
  int equation_;
};

// The caller asked, between blocks of work, to stop: nothing was solved and the results stay
// as they were before the run.
class FE_Cancelled : public FE_Error {
 public:
  FE_Cancelled() : FE_Error("The analysis was cancelled") {}
};
