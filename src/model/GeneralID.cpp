/*
 * Lays out the bridge's identification record for storage: identity and location go in as two
 * nested objects with their own text fields, followed by the engineer's name and remarks.
 */
#include "model/GeneralID.h"

#include "core/Persistence.h"

void BridgeIdentity::persist(Persistence& persistence) {
  persistence.transferString("Name", Name);
  persistence.transferString("Description", Description);
  persistence.transferString("Number", Number);
}

void BridgeLocation::persist(Persistence& persistence) {
  persistence.transferString("District", District);
  persistence.transferString("County", County);
  persistence.transferString("Route", Route);
  persistence.transferString("PostMile", PostMile);
}

// The nested objects' fields are defined by their own persist methods, so a new field belongs
// there; BridgeObject's persist is not called.
void GeneralID::persist(Persistence& persistence) {
  // The identity carries the bridge's name; the record itself stores none.
  persistence.transferObject("BridgeIdentity", identity_);
  persistence.transferObject("BridgeLocation", location_);
  persistence.transferString("UserName", userName_);
  persistence.transferString("UserRemarks", userRemarks_);
}
