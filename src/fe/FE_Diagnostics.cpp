/*
 * Keeps one process-wide stream pointer, where null means std::cout; captures must end in reverse
 * order, since each puts back the target it replaced.
 */
#include "fe/FE_Diagnostics.h"

#include <iostream>

namespace {
std::ostream* target = nullptr;
}

std::ostream& feDiagnostics() {
  return target ? *target : std::cout;
}

std::ostream* setFeDiagnosticStream(std::ostream* stream) {
  std::ostream* previous = target;
  target = stream;
  return previous;
}

FE_DiagnosticCapture::FE_DiagnosticCapture(std::ostream& stream)
    : previous_(setFeDiagnosticStream(&stream)) {}

FE_DiagnosticCapture::~FE_DiagnosticCapture() {
  setFeDiagnosticStream(previous_);
}
