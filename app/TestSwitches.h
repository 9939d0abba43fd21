#pragma once
// A switch for end-to-end tests, which cannot see a message box of another
// process: when the environment variable QS_TEST_MESSAGE_LOG names a file,
// every message box and every page the shell would open is appended to it
// as one line instead of being shown:
//   box<TAB>caption<TAB>type (decimal)<TAB>owner<TAB>text (line feeds written "\n")
// where owner is "screen" (the main window), "none", or "window" (a dialog).
//   open<TAB>target
// and each box is answered with QS_TEST_MESSAGE_ANSWER (a decimal IDOK,
// IDCANCEL, ...; IDOK when unset), but a box whose caption is
// QS_TEST_SHOWN_BOX, which is logged and then shown for real. When QS_TEST_STAGE_LOG names a file, the
// stages the main thread marks (framework/StageClock.h) are added up and
// WriteTestStages appends them to it as "stage<TAB>milliseconds" lines, for
// the start-up bench. Without the variables nothing changes.
void InstallTestSwitches();
void WriteTestStages();
