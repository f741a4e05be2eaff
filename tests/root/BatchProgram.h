#pragma once

// The program's batch run as a user starts it: `orvale -c PATH`, its standard output and error
// together, and its exit status. Only a build with the program has it.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#ifdef ORVALE_PROGRAM

struct BatchOutput {
  int status = -1;
  std::string output;
};

inline BatchOutput runBatchProgram(const std::string& path) {
  const std::string command = std::string(ORVALE_PROGRAM) + " -c '" + path + "' 2>&1";
  BatchOutput run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

#endif
