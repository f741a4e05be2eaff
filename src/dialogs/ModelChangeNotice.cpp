/*
 * Forwards each notice to the referenced document, which must outlive this object.
 */
#include "dialogs/ModelChangeNotice.h"

#include "app/BridgeDoc.h"

void DocumentChangeNotice::notifyModelChanged() {
  document_.notifyModelChanged();
}
