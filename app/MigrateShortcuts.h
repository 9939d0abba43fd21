#pragma once
// Moves the Start-menu folder and desktop shortcut of older installations to
// their current names. Every failure is ignored.
void MigrateShortcuts();
