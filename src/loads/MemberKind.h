#pragma once

class BridgeObject;

// The kinds of member the load queries tell apart: the combinations, stages, limit-state types
// and envelope cases that apply differ between spans, bents and columns. `any` is no particular
// member: every combination, and the span cases.
enum class MemberKind { any, span, bent, column };

// The kind of a member of the model; `any` for none or another object.
MemberKind memberKindOf(const BridgeObject* member);
