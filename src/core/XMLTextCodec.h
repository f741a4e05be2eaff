#pragma once

#include <string>
#include <string_view>

// How the document texts pass through XML unharmed. Markup characters become entities, a
// carriage return a character reference (XML would turn it into a line feed), and every byte
// that XML cannot carry at all (control characters, NUL, bytes that are not UTF-8) a character
// of the private-use range U+E000 to U+E0FF standing for that byte; such characters of the text
// itself are written the same way, byte by byte, so decoding restores the exact bytes.

// Element content. Line feeds are written as CR LF, the line end of every file the program
// writes.
std::string escapeXmlText(std::string_view text);
// An attribute value in single quotes.
std::string escapeXmlAttribute(std::string_view text);
// Undoes the byte substitutes of the two escapes (the XML reader has resolved the entities).
std::string decodeXmlBytes(std::string_view text);

// Whether the name can stand as an element or attribute name as written.
bool isXmlName(std::string_view name);
