#pragma once

// The export parameters of the structural-program table file, filled by the export dialog and
// handed unchanged to the structural model. Its options come with the export itself.
class SAPinput {};
