#pragma once
// The installation's running count of printed labels, kept in the registry
// (HKCU Software\Tolvane\Zarvel, "LabelCount") under a named mutex, so each
// label gets its own tracking number even when two print in one second.

// Counts `labels` more and answers the number of the first of them (1 for
// the installation's first label).
unsigned long TakeLabelNumbers(unsigned long labels);
