#pragma once

#include <vector>

class BridgeObject;
class ReinfFlex;
class ReinfShear;
class TransportLine;
class TransportReinfFlex;
class TransportReinfShear;

// The bridge model's answers to the reinforcement requests of provider kind 1, over the model's
// flexural and shear collections in their order. A result point is given as its member, its
// distance along the member and its side (0 none, 1 the minus side, 2 the plus side); only spans
// carry reinforcement. Each answers the found flag. Found nothing: found false, the lists empty,
// the summary as it was; found only bars without area or stirrups without legs: the averaged
// results are 0.0.
bool provideReinfFlex(const std::vector<ReinfFlex*>& reinforcement, const BridgeObject* member,
                      double distance, int side, TransportReinfFlex& request);
bool provideReinfShear(const std::vector<ReinfShear*>& reinforcement, const BridgeObject* member,
                       double distance, int side, TransportReinfShear& request);
// The drawing lines of a flexural row or a stirrup group; false for any other object (and for
// none).
bool provideReinforcementLine(TransportLine& request);

// The side character the reinforcement takes for a point's side number.
char sideCharacter(int side);
