// Every control of the main window and its dialogs by name: the one list of names the control
// table and the engine refer to. Code names a control as Ctl::cmdPlotBDFull or
// Ctl::frmSelectColors::optODColor, so a misspelt or removed control fails to compile.
#pragma once

namespace kx {

// A control's name as the window and scripts know it ("cmdPlotBDFull",
// "frmSelectColors.optODColor"). Made only from the lists below.
struct CtlName {
  // The text is a string literal made by the macros below, so it has static storage and is never
  // freed.
  const char* text;
  // The implicit conversion lets a CtlName go wherever a C string is taken, without writing .text.
  operator const char*() const { return text; }  // for the tables, widgets and scripts
};

// The main window: its controls, pictures and the parts start-up hides.
#define KX_MAIN_CONTROLS(X) \
  X(fraDrawWindow) X(cmdReadFile) X(cmdDumpToBMP) X(cmdFrameIt) X(cmdClearPic) X(chkAutoRedraw) \
  X(cmdChangeDotSize) X(lblArray) X(cmdCopyRestore) X(lblTimeElapsed) X(cmdPrintzPlotr) \
  X(frmZoomControls) X(cmdZoomHow) X(cmdTwoVsOneWindow) X(cmdHideVsShow) X(cmdShowStats) \
  X(cmdShowSelectColors) X(cmdExit) X(lblCoordLabels) X(txtCursorLoc) X(txtPrecCursor) \
  X(txtBoxSize) X(txtUpperBox) X(txtLowerBox) X(txtStatBox) X(txtOutput) X(cmdPageChoice) \
  X(frmFunctionsAndConstants) X(lblCurrentFunction) X(cmdIncreaseN) X(cmdDecreaseN) \
  X(cmdPlotFnCbox) X(cmdPlotFnCFull) X(fraLineYequalsX) X(optLineYX) X(fraLineYXClrs) \
  X(optYXclr) X(fraColorSchemes) X(optFnColorScheme) X(chkLabelDots) X(chkExaggerate) \
  X(cmdExaggerateUpDown) X(frmWindowAndAxes) X(lblWindowRanges) X(lblAxesControl) X(lblSpacing) \
  X(cmdFewerTicks) X(cmdMoreTicks) X(cmdTryThisSpacing) X(cmdPlotAxes) X(chkAutoAxes) \
  X(chkAutoSpaceOnZoom) X(chkLabelAxes) X(fraBOX) X(cmdResetBox) X(cmdHideShowBox) \
  X(chkSnapToGrid) X(chkHideFromSaved) X(frmBifurDiagram) X(fraSearchFor) X(optSearchFor) \
  X(chkAlgorithm) X(fraAsymptotes) X(optAsymptote) X(optBDColorScheme) X(chkVaryN) \
  X(chkLabelPCurves) X(cmdLabelPeriods) X(fraLeftRight) X(optLeftRight) X(fraUpMidDown) \
  X(optUpMidDown) X(chkMeasureDistance) X(cmdIncreaseT) X(cmdDecreaseT) X(cmdPlotBDBox) \
  X(cmdPlotBDFull) X(cmdClearStats) X(frmOrbitDiagram) X(chkUseCritFn) X(cmdPlotCritFn) \
  X(cmdChangeCritFn) X(cmdGetQInfo) X(chkBackwards) X(chkODDensityPlot) X(cmdPlotODBox) \
  X(cmdPlotODFull) X(cmdLyapunov) X(chkColorByLyapunov) \
  X(cmdPlotPeriodMap) X(cmdPlotLyapunovMap) X(lblLyapunovSequence) X(txtLyapunovSequence) X(fraLorenz1) X(fraLORList) \
  X(lblLORinput) X(txtLORinput) \
  X(cmdLORchangeList) X(cmdLORplot) X(chkReal3D) X(txtLorenzTime) X(cmdLorenzGuess) \
  X(cmdNiceWindow) X(fraLorenz2) X(chkStateRecovery) X(chkDataPlot) X(fraLORStateRecovery) \
  X(optLORSRbyTime) X(cmdPlotRaw2DData) X(frmNumberLine) X(cmdActivateNumberLine) X(frmMSet) \
  X(fraMJFn) X(optMJFn) X(fraMvsJ) X(optMvsJ) X(cmdGetC) X(cmdFindAnchorPoint) X(chkSaveData) \
  X(cmdSW) X(lblPlotWhichSet) X(cmdPlotMSetBox) X(cmdPlotMSetFull) X(chkPreviewJulia) X(frmOptionsPage) \
  X(chkAutoSwitch) X(chkAnimate) X(cmdChangePlaces) X(cmdClearText) X(cmdToggleText) \
  X(cmdShowDeviceProperties) X(frmWidthChoice) X(optWIDTH) X(fraPlotOrbits) X(fraOrbitControl) \
  X(optOrbitOption) X(fraOrbitPlotStyle) X(optOrbitPlotStyle) X(fraWhichC) X(optWhichC) \
  X(cmdStartOrbit) X(chkOrbitLyapunov) X(lblPattern) X(fraPlotThese) X(chkPlotThis) X(fraFind) X(lblFind) \
  X(cmdFind) X(cmdShowC) X(cmdShowS) X(chkVerbose) X(cmdCascade) X(chkCascadeFrom3) \
  X(cmdFollowCycle) X(cmdSpecial) X(frmMSet2) X(cmdShowCP) \
  X(chkTidyLabels) X(chkRedrawAfterZoom) X(chkJoinDots) X(lblOnGraph) X(lblOnDiagrams) \
  X(chkINVERT) X(Command5) X(cmdPlotMSet2Full) X(frmMainForm) X(picMainDraw) X(picSmallOne) \
  X(picMainDrawSnoop) X(txtArray)

// The dialog frmChooseFunction.
#define KX_CHOOSE_FUNCTION_CONTROLS(X) \
  X(frmSelectCurrentFunction) X(optFunctionNumber) X(lblCurrentFn) X(lblNewFn) X(txtNewFn) \
  X(cmdMakeFn) X(cmdOK)

// The dialog frmCritFn.
#define KX_CRIT_FN_CONTROLS(X) \
  X(lclCurrent) X(lblCurrentFn) X(lblNewFn) X(txtNewFn) X(cmdMakeFn) X(cmdOK)

// The dialog frmSelectColors.
#define KX_SELECT_COLORS_CONTROLS(X) \
  X(lblHeading) X(lblSlopes) X(fraLM1color) X(optLM1color) X(fraM1to0Color) X(optM1to0Color) \
  X(fra0toPMColor) X(opt0toPMColor) X(fraGP1Color) X(optGP1Color) X(cmdShade) X(lblShade) \
  X(lblOrbitHeading) X(fraODColor) X(optODColor) X(cmdShadeORB) X(lblShadeORB) X(fraBackground) \
  X(optBackground) X(lblBackNote) X(cmdClose)

// The dialog frmMJColorSchemes.
#define KX_MJ_COLOR_SCHEMES_CONTROLS(X) \
  X(fraESCAPEschemes) X(fraEscapeColors) X(optESCAPEScheme) X(fraEscapeRanges) \
  X(optEscapeRanges) X(chkUseRoots) X(lblEscapeSpread) X(txtEscapeSpread) X(txtEscapeColorInfo) \
  X(lblEscapeRGB) X(picEscape) X(fraTRAPPEDschemes) X(fraTrappedColors) X(optTRAPPEDscheme) \
  X(fraTRAPPEDranges) X(optTRAPPEDranges) X(lblTrappedSpread) X(txtTRAPPEDSpread) \
  X(txtTRAPPEDColorInfo) X(lblTRAPPEDRGB) X(picTRAPPED) X(fraOrbitColorScheme) \
  X(optOrbitColorScheme) X(cmdClose) X(fraEscapeColoring) X(optEscapeColoring) \
  X(fraSuperSample) X(optSuperSample)

// The slots of the label array lblArray(n), named for what they show.
enum class Lbl : int {
  // The values are the label array's own indexes, not a sequence. The gaps (1, 2, 6, 7, 12 to 16
  // and others) are slots with no name here, so changing a value points the name at a different
  // label.
  Spare0 = 0, FnH = 3, FnN = 4, Spare5 = 5, BifN = 8, BifT = 9, BifH = 10, BifV = 11,
  Pct = 17, F = 18, altP = 19, W = 21, MCopy = 22, DotSize = 23, TimeElapsed = 24, Places = 25,
  S = 26, GridDotSize = 29, A = 30, B = 31, C = 32, D = 33, E = 34, OdH = 35, h = 36, d = 37,
  // x and X, and y and Y, are separate slots (42, 43 and 44, 45). The enum class keeps these
  // one-letter names from clashing with anything outside Lbl.
  z = 38, TickSpaces = 39, xTick = 40, yTick = 41, x = 42, X = 43, y = 44, Y = 45,
  ZoomLevel = 46, FunctionName = 47, j = 48, J = 49, AnchorRe = 50, AnchorIm = 51,
  CycleLength = 52, M = 53, G = 54, P = 59, BifNCopy = 70, BifTCopy = 71, GCopy = 72,
  ECopy = 73, PerLblDotSize = 75,
};

namespace Ctl {

// Each X(name) in the main list becomes an inline constexpr CtlName whose text is the name itself,
// so X(cmdPlotBDFull) gives Ctl::cmdPlotBDFull with the text "cmdPlotBDFull". Inline keeps a
// single definition across every file that includes this header.
#define KX_MAIN_CONTROL(id) inline constexpr CtlName id{#id};
// Expanding the list here means a name added to KX_MAIN_CONTROLS gets its constant with no other
// edit.
KX_MAIN_CONTROLS(KX_MAIN_CONTROL)
#undef KX_MAIN_CONTROL

namespace frmChooseFunction {
// Adjacent string literals join, so the dialog's prefix becomes part of the text: X(cmdOK) gives
// "frmChooseFunction.cmdOK". The same macro name is defined again for each dialog, which the
// #undef after each list allows.
#define KX_FORM_CONTROL(id) inline constexpr CtlName id{"frmChooseFunction." #id};
// Each dialog has its own namespace, so names repeated between dialogs (lblCurrentFn, lblNewFn,
// txtNewFn, cmdMakeFn, cmdOK) do not collide, and each carries its own prefixed text.
KX_CHOOSE_FUNCTION_CONTROLS(KX_FORM_CONTROL)
#undef KX_FORM_CONTROL
}  // namespace frmChooseFunction

namespace frmCritFn {
// Ctl::frmCritFn::cmdOK has the text "frmCritFn.cmdOK", distinct from the frmChooseFunction
// constant of the same name.
#define KX_FORM_CONTROL(id) inline constexpr CtlName id{"frmCritFn." #id};
KX_CRIT_FN_CONTROLS(KX_FORM_CONTROL)
#undef KX_FORM_CONTROL
}  // namespace frmCritFn

namespace frmSelectColors {
// cmdClose appears here and in frmMJColorSchemes; the namespaces keep the two apart, as
// "frmSelectColors.cmdClose" and "frmMJColorSchemes.cmdClose".
#define KX_FORM_CONTROL(id) inline constexpr CtlName id{"frmSelectColors." #id};
KX_SELECT_COLORS_CONTROLS(KX_FORM_CONTROL)
#undef KX_FORM_CONTROL
}  // namespace frmSelectColors

namespace frmMJColorSchemes {
// These prefixed texts are the keys under which Controls stores this dialog's controls, apart from
// main-window controls of similar names.
#define KX_FORM_CONTROL(id) inline constexpr CtlName id{"frmMJColorSchemes." #id};
KX_MJ_COLOR_SCHEMES_CONTROLS(KX_FORM_CONTROL)
#undef KX_FORM_CONTROL
}  // namespace frmMJColorSchemes

}  // namespace Ctl

}  // namespace kx
