# Files kept out of the unity batches (a build configured with -DORVALE_UNITY_BUILD=ON), by target.
# Each shares a file-local name (a constant, helper or type in an anonymous namespace, a static
# function, a type alias) with another file of its target, named after it with the other files in
# parentheses, or brings a namespace in with a using-directive. In one batch such a name would
# clash or, worse, resolve to the other file's definition. Of a group of files sharing a name, one
# stays in the batches. A new file-local name that clashes shows as a redefinition or an ambiguous
# name in the batched build only: rename it, move it into a header, or add the file here with its
# name.
set(ORVALE_UNITY_SKIP_orvale_app
  OrvaleApp.cpp  # kDocumentFilter (BridgeDoc.cpp)
  ShellServices.cpp  # installed (DialogRegistry.cpp)
  UnitFieldList.cpp  # equalsIgnoringCase (ORVCommandLineInfo.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_checks
  ShearChecker.cpp  # isOnSpan (FlexDesignInfo.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_core
  XMLPersistentDataFormatter.cpp  # indent (PersistentDataFormatter.cpp), kLineEnd (PersistentDataFormatter.cpp)
  XMLPersistentDataParser.cpp  # kMaxDepth (PersistentDataParser.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_dialogs
  BoxGSolidShapeEditor.cpp  # kLengthKey (BentsEditor.cpp DlgPrestressCable.cpp GirderShapeEditor.cpp), overhangComplete (GirderShapeEditor.cpp)
  DlgAlignmentVert.cpp  # Editor (DlgAlignmentHorz.cpp)
  DlgLoadUser.cpp  # namesOf (DlgConnectMember.cpp)
  DlgPrestressCable.cpp  # kLengthKey (BentsEditor.cpp BoxGSolidShapeEditor.cpp GirderShapeEditor.cpp)
  GirderShapeEditor.cpp  # kLengthKey (BentsEditor.cpp BoxGSolidShapeEditor.cpp DlgPrestressCable.cpp), overhangComplete (BoxGSolidShapeEditor.cpp)
  PlacedLoadEditor.cpp  # kLengthKey (BentsEditor.cpp BoxGSolidShapeEditor.cpp DlgPrestressCable.cpp)
  PrestressCableEditor.cpp  # kMajor (ColumnTypeEditor.cpp), kMinor (ColumnTypeEditor.cpp)
  ReinfRowEditor.cpp  # kAreaKey (ReinfStirrupEditor.cpp), kLengthKey (BentsEditor.cpp BoxGSolidShapeEditor.cpp DlgPrestressCable.cpp)
  ReinfStirrupEditor.cpp  # kAreaKey (ReinfRowEditor.cpp), kLengthKey (BentsEditor.cpp BoxGSolidShapeEditor.cpp DlgPrestressCable.cpp)
  ResponseSpectrumEditor.cpp  # leadingNumber (LoadTemperatureEditor.cpp), positionOf (LoadVehicleEditor.cpp)
  SolidShapeEditors.cpp  # kLength (LoadTruckEditor.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_exchange
  FE_EngineInputConstraints.cpp  # nameList (FE_EngineInputLoads.cpp), vectorLine (FE_EngineInputElements.cpp)
  HXWcreatorStructure.cpp  # kDefaultModulus (HXWcreatorMaterials.cpp), kDefaultUnitWeight (HXWcreatorMaterials.cpp), kLeastModulus (HXWcreatorMaterials.cpp)
  SAP2000TableLoads.cpp  # kSeparator (SAP2000TableLinks.cpp SAP2000TableWriter.cpp)
  SAP2000TableWriter.cpp  # kSeparator (SAP2000TableLinks.cpp SAP2000TableLoads.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_fe
  FE_SuperLUSolver.cpp  # keeps the SuperLU headers to itself; kPivotRoundoff (FE_BandSolver.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_formulas
  PrestressSpecLFD.cpp  # root (ConcreteSpecLRFD.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_graphs
  GGenUnfactLive.cpp  # kTitleNameLength (GGenFactResp.cpp)
  ModelDrawing.cpp  # kArial (GraphDrawing.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_loadanalysis
  UnfactoredLoad.cpp  # documentLoads (CombRespFactored.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_model
  AlignmentVert.cpp  # chordCount (AlignmentHorz.cpp)
  KeffCalculator.cpp  # layout (Column.cpp)
  Span.cpp  # checkCount (ColumnType.cpp), checkParallel (ColumnType.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_prestress
  TendonPrestressLoss.cpp  # kAhead (SpanHingeCurl.cpp), kBehind (SpanHingeCurl.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_reportgen
  RGenInputSummaryShapes.cpp  # kBlankRow (RGenInputSummary.cpp)
  RGenPrestressDetails.cpp  # location (RGenPrestressCable.cpp), number (RGenPrestressLosses.cpp)
  RGenQCon.cpp  # makeTable (RGenLLabutReac.cpp RGenUnfLiveLoadCtrl.cpp), spansInOrder (RGenSpecFlexure.cpp RGenSpecShear.cpp)
  RGenSpecFlexure.cpp  # kArial (RGenInputSummary.cpp), locationOf (RGenSpecFlexureStrength.cpp), spansInOrder (RGenQCon.cpp RGenSpecShear.cpp)
  RGenSpecFlexureStrength.cpp  # locationOf (RGenSpecFlexure.cpp)
  RGenSpecShear.cpp  # addNoteLine (RGenCamber.cpp), spansInOrder (RGenQCon.cpp RGenSpecFlexure.cpp)
  RGenSpecShearDetails.cpp  # kMissing (RGenSpecShearCapacity.cpp)
  RGenUnfLiveLoadCtrl.cpp  # kColumnNote (RGenUnfLiveLoad.cpp), makeTable (RGenLLabutReac.cpp RGenQCon.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_sheets
  DlpBoxInterior.cpp  # kLengthKey (DlgMovingSettings.cpp DlpColumn.cpp DlpReinfRowSegment.cpp)
  DlpColumn.cpp  # kAngleKey (DlpSpanHinge.cpp SkewEntry.cpp), kLengthKey (DlgMovingSettings.cpp DlpBoxInterior.cpp DlpReinfRowSegment.cpp)
  DlpColumnOffset.cpp  # kDistanceKey (DlpReinfRowStart.cpp DlpReinfStirrup.cpp DlpSpanHinge.cpp), kOffsetKey (DlpPSparabolic.cpp)
  DlpMemberDistance.cpp  # kKey (DlpControlLiveLoad.cpp DlpMemberLayout.cpp DlpSpanGeometry.cpp)
  DlpMemberLayout.cpp  # kKey (DlpControlLiveLoad.cpp DlpMemberDistance.cpp DlpSpanGeometry.cpp)
  DlpReinfRowSegment.cpp  # kLengthKey (DlgMovingSettings.cpp DlpBoxInterior.cpp DlpColumn.cpp)
  DlpReinfStirrup.cpp  # kAreaKey (DlpReinfFlexBar.cpp), kDistanceKey (DlpColumnOffset.cpp DlpReinfRowStart.cpp DlpSpanHinge.cpp)
  DlpSpanGeometry.cpp  # geometryTemplate (DlpBentGeometry.cpp), kKey (DlpControlLiveLoad.cpp DlpMemberDistance.cpp DlpMemberLayout.cpp)
  DlpSpanHinge.cpp  # kAngleKey (DlpColumn.cpp SkewEntry.cpp), kDistanceKey (DlpColumnOffset.cpp DlpReinfRowStart.cpp DlpReinfStirrup.cpp)
  GraphAttributePage.cpp  # contains (DlpGraphLoads.cpp)
  MovingSettingsEditor.cpp  # kLengthKey (DlgMovingSettings.cpp DlpBoxInterior.cpp DlpColumn.cpp)
  SectionPage.cpp  # kLengthKey (DlgMovingSettings.cpp DlpBoxInterior.cpp DlpColumn.cpp)
)
set(ORVALE_UNITY_SKIP_orvale_structural
  FrameInput.cpp  # lengthText (SplineModel.cpp), quoted (SplineModel.cpp), refuse (BridgeFrameReader.cpp SplineModel.cpp SplineModelLoads.cpp)
  SplineModel.cpp  # lengthText (FrameInput.cpp), quoted (FrameInput.cpp), refuse (BridgeFrameReader.cpp FrameInput.cpp SplineModelLoads.cpp)
  SplineModelLoads.cpp  # refuse (BridgeFrameReader.cpp FrameInput.cpp SplineModel.cpp)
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
