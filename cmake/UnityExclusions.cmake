# Files kept out of the unity batches (a build configured with -DORVALE_UNITY_BUILD=ON), by target.
# Each shares a file-local name (a constant, helper or type in an anonymous namespace, a static
# function, a type alias) with another file of its target, named after it with the other files in
# parentheses, or brings a namespace in with a using-directive. In one batch such a name would
# clash or, worse, resolve to the other file's definition. Of a group of files sharing a name, one
# stays in the batches. A new file-local name that clashes shows as a redefinition or an ambiguous
# name in the batched build only: rename it, move it into a header, or add the file here with its
# name.
set(ORVALE_UNITY_SKIP_orvale_exchange
  HXWcreatorStructure.cpp  # kDefaultModulus (HXWcreatorMaterials.cpp), kDefaultUnitWeight (HXWcreatorMaterials.cpp), kLeastModulus (HXWcreatorMaterials.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_fe
  FE_SuperLUSolver.cpp  # keeps the SuperLU headers to itself; kPivotRoundoff (FE_BandSolver.cpp)
)
set(ORVALE_UNITY_SKIP_tests_app
  DocumentMenuTest.cpp  # CountingView (AnalyzeBatchTest.cpp); using namespace document_menu
  ModelEditSavedBytesTest.cpp  # copyOf (ModelEditCmdTest.cpp)
  WindowMenuTest.cpp  # PlainView (MainFrmTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_checks
  FlexureSectionTest.cpp  # kTol (CrossSectionModelTest.cpp ShearCheckerTest.cpp ShearDesignInfoTest.cpp), layerAt (ShearCheckerTest.cpp)
  PSStressDriverEdgeTest.cpp  # BendingResponse (PSStressChecksTest.cpp)
  ShearCheckerTest.cpp  # kTol (CrossSectionModelTest.cpp FlexureSectionTest.cpp ShearDesignInfoTest.cpp), layerAt (FlexureSectionTest.cpp)
  ShearDesignInfoTest.cpp  # kTol (CrossSectionModelTest.cpp FlexureSectionTest.cpp ShearCheckerTest.cpp)
  SpecCheckDriverTest.cpp  # kInch (SpecCheckDriverRunTest.cpp)
  StrainCompatibilityTest.cpp  # using namespace flexure_test
)
set(ORVALE_UNITY_SKIP_tests_core
  LargeDocumentTest.cpp  # using namespace persist_test
  PersistPlainTextTest.cpp  # using namespace persist_test
  PersistSemanticsTest.cpp  # using namespace persist_test
  PersistenceTest.cpp  # using namespace persist_test
  StorageTest.cpp  # using namespace persist_test
)
set(ORVALE_UNITY_SKIP_tests_dialogs
  AlignmentHorzTest.cpp  # Editor (AlignmentVertTest.cpp ColumnTypeTest.cpp PrestressCableTest.cpp), isChecked (DeadLoadTest.cpp LoadValuesTest.cpp StiffnessTest.cpp); using namespace dialogs_test
  BentsTest.cpp  # ScriptedMenu (ListDialogsTest.cpp), kTolerance (GirderShapeEditorTest.cpp); using namespace dialogs_test
  ColumnTypeTest.cpp  # Editor (AlignmentHorzTest.cpp AlignmentVertTest.cpp PrestressCableTest.cpp); using namespace dialogs_test
  DeadLoadTest.cpp  # componentsOf (UserLoadSetTest.cpp), isChecked (AlignmentHorzTest.cpp LoadValuesTest.cpp StiffnessTest.cpp), kKip (UserLoadSetTest.cpp); using namespace dialogs_test
  PrestressCableTest.cpp  # Editor (AlignmentHorzTest.cpp AlignmentVertTest.cpp ColumnTypeTest.cpp), feet (LoadTruckTest.cpp); using namespace dialogs_test
  ReinfStirrupTest.cpp  # Page (LaneDistributionTest.cpp SupportTest.cpp); using namespace dialogs_test
  SpansTest.cpp  # RecordPages (GraphDetailsTest.cpp); using namespace dialogs_test
  StiffnessTest.cpp  # RecordingSink (ListDialogsTest.cpp), isChecked (AlignmentHorzTest.cpp DeadLoadTest.cpp LoadValuesTest.cpp), listLine (ListDialogsTest.cpp); using namespace dialogs_test
  SupportTest.cpp  # Page (LaneDistributionTest.cpp ReinfStirrupTest.cpp); using namespace dialogs_test
)
set(ORVALE_UNITY_SKIP_tests_fe
  FE_AnalysisTest.cpp  # kSpan (FE_SolveBlocksTest.cpp), kTol (FE_DiscreteElemTest.cpp FE_FrameElemTest.cpp)
  FE_FrameElemTest.cpp  # kTol (FE_AnalysisTest.cpp FE_DiscreteElemTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_formulas
  LfdFormulasTest.cpp  # inIn2 (ConcreteSpecLRFDTest.cpp), inInches (ConcreteSpecLRFDTest.cpp); using namespace formula_test
)
set(ORVALE_UNITY_SKIP_tests_geometry
  PointTest.cpp  # kTol (LineSegment2DTest.cpp RegionTest.cpp)
  RegionTest.cpp  # expectNear (LineSegment2DTest.cpp), kTol (LineSegment2DTest.cpp PointTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_graphs
  ComponentGraphTest.cpp  # run (GGenPSpreFETest.cpp), valueAt (FactoredGraphsTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_loads
  ActiveLoadsTest.cpp  # kTolerance (LaneCountTest.cpp), the enumerators DEAD ... (LoadStageTest.cpp)
  LaneLayoutTest.cpp  # distribution (LaneCountTest.cpp), entry (LaneCountTest.cpp)
  LoadCombTest.cpp  # the enumerators DEAD ..., SERVICE ... (LoadStageTest.cpp MemberKindQueryTest.cpp)
  LoadManagerAnalysisTest.cpp  # using namespace analysis_fakes
  LoadTypeTest.cpp  # the enumerators DEAD ... (LoadStageTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_model
  AlignmentHorzTest.cpp  # bearing (SpanHingeTest.cpp SubstructureTest.cpp), kFoot (PrestressCableTest.cpp), kPi (BridgeCalculatorsTest.cpp SpanHingeTest.cpp)
  BridgeFrameTest.cpp  # kTolerance (BPcomputerTest.cpp BridgeModelTest.cpp ColumnTest.cpp)
  BridgeModelTest.cpp  # kMetre (ColumnTest.cpp ModelReinforcementTest.cpp SpanTest.cpp), kTolerance (BPcomputerTest.cpp BridgeFrameTest.cpp ColumnTest.cpp), replaced (SpanTest.cpp)
  ColumnTest.cpp  # kMetre (BridgeModelTest.cpp ModelReinforcementTest.cpp SpanTest.cpp), kTolerance (BPcomputerTest.cpp BridgeFrameTest.cpp BridgeModelTest.cpp)
  ReinfFlexRowTest.cpp  # edited (ReinfShearStirrupTest.cpp), kInch (GeneralDataTest.cpp ReinfShearStirrupTest.cpp), kM (ModelSpanOrderTest.cpp ReinfShearStirrupTest.cpp ReinforcementProviderTest.cpp)
  ReinfShearStirrupTest.cpp  # edited (ReinfFlexRowTest.cpp), kInch (GeneralDataTest.cpp ReinfFlexRowTest.cpp), kM (ModelSpanOrderTest.cpp ReinfFlexRowTest.cpp ReinforcementProviderTest.cpp)
  ReinforcementProviderTest.cpp  # kM (ModelSpanOrderTest.cpp ReinfFlexRowTest.cpp ReinfShearStirrupTest.cpp), kMm (ReinfFlexRowTest.cpp), kRel (ModelReinforcementTest.cpp)
  ReinforcementStretchCacheTest.cpp  # kM (ModelSpanOrderTest.cpp ReinfFlexRowTest.cpp ReinfShearStirrupTest.cpp)
  ResultPointsTest.cpp  # kTolerance (BPcomputerTest.cpp BridgeFrameTest.cpp BridgeModelTest.cpp)
  SpanHingeTest.cpp  # bearing (AlignmentHorzTest.cpp SubstructureTest.cpp), deg (SubstructureTest.cpp), inDegrees (SubstructureTest.cpp)
  SpanTest.cpp  # kMetre (BridgeModelTest.cpp ColumnTest.cpp ModelReinforcementTest.cpp), replaced (BridgeModelTest.cpp)
  SubstructureTest.cpp  # bearing (AlignmentHorzTest.cpp SpanHingeTest.cpp), deg (SpanHingeTest.cpp), inDegrees (SpanHingeTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_prestress
  PSdesignAnalysisTest.cpp  # kEccentricity (LossManagerSolvedModelTest.cpp), kKip (PSdesignerTest.cpp), kTolPjack (PSdesignerTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_report
  ReportManagerTest.cpp  # textOf (ReportElementTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_root
  FeExportTest.cpp  # ExampleFolder (BatchRunTest.cpp)
  LoadAnalysisStagesTest.cpp  # using namespace analysis_fakes
  LoadResultProviderTest.cpp  # using namespace analysis_fakes
)
set(ORVALE_UNITY_SKIP_tests_spec
  LibraryUpgradeTest.cpp  # expectValues (SpecificationTest.cpp), kFt (SpecificationTest.cpp), kKip (SpecificationTest.cpp)
  LoadFactorTableTest.cpp  # useType (LoadFactorQueryTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_structural
  InfluenceLineClosedFormTest.cpp  # kStiff (SplineModelTest.cpp), kTolerance (FESolutionTest.cpp)
  SplineSpanLoadsTest.cpp  # distributedLoad (SplineColumnLoadsTest.cpp), expectNear (SplineColumnLoadsTest.cpp), kE (SplineColumnLoadsTest.cpp)
  SplineSpanTest.cpp  # kTol (SplineColumnTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_ui
  ClippedTextsTest.cpp  # kList (CheckListBoxTest.cpp DialogTest.cpp), kButton, kCheck (DialogTest.cpp)
  DialogTest.cpp  # kList (CheckListBoxTest.cpp ClippedTextsTest.cpp), kButton, kCheck (ClippedTextsTest.cpp)
  ScreenshotTest.cpp  # countPixels (GraphScreenshotTest.cpp), screenshotDir (GraphScreenshotTest.cpp)
)
set(ORVALE_UNITY_SKIP_tests_units
  ConversionRealTest.cpp  # readError (ConversionFormsTest.cpp)
  UnitValueTest.cpp  # ParseCase (ConverterSemanticsTest.cpp)
)

# Test programs whose files mostly stay out (most define their own fixture and helpers): batching
# the rest saves little, so they compile file by file.
set(ORVALE_UNITY_UNBATCHED test_exchange test_loadanalysis test_reportgen test_sections test_sheets)

# Libraries with a class that holds a type of its file's anonymous namespace (OrderedWorkQueue.cpp's
# job record), which GCC lets pass in the file it compiles but reports as -Wsubobject-linkage once
# the file is part of a batch. Every other library keeps the warning; the batched test programs
# are quieted in orvale_add_tests (their fixtures live in anonymous namespaces).
set(ORVALE_UNITY_QUIET_SUBOBJECT_LINKAGE orvale_core)
