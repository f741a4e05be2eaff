#pragma once

#include <iosfwd>

// Every diagnostic text of the finite-element library goes to this one stream, the process's
// standard output unless a caller (a test, the FE output writer) redirects it.
std::ostream& feDiagnostics();

// Redirects the diagnostics; nullptr restores standard output. Returns the previous target.
std::ostream* setFeDiagnosticStream(std::ostream* stream);

// Redirects the diagnostics for the lifetime of the object.
class FE_DiagnosticCapture {
 public:
  explicit FE_DiagnosticCapture(std::ostream& stream);
  FE_DiagnosticCapture(const FE_DiagnosticCapture&) = delete;
  FE_DiagnosticCapture& operator=(const FE_DiagnosticCapture&) = delete;
  ~FE_DiagnosticCapture();

 private:
  std::ostream* previous_;
};
