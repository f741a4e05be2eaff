#pragma once

#include <string>

// Keys that earlier versions of the program wrote and this one no longer reads. A document of
// such a version is read without them (its upgrade works from what the program still reads);
// in a document of a later version the same key is misspelt or misplaced and refused.
//
// Whether a document written by the program version `fileVersion` ("0.7.7"; "0.0.0" for a
// document from before versions were written) may hold the key at `path` (dotted, from
// "AppManager" on) without anything reading it. A block accepted takes its content with it.
bool isRetiredDocumentKey(const std::string& path, const std::string& fileVersion);
