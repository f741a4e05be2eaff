#pragma once

// The transport records carry results of the folders above the model (load analysis, prestress,
// code checks) by pointer only and name their classes by declaration. The model's suite, which
// links none of those folders, defines them here as empty classes, so a record under test holds
// real objects. Not for a suite that links a folder defining one of them.

class CombinedResponse {};
class FlexDesignInfo {};
class FlexureFaceResults {};
class PointStressChecks {};
class ShearCheckResults {};
class ShearDesignInfo {};
class TendonPrestressLoss {};
class UnfactoredReac {};
