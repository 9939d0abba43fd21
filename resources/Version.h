#pragma once
// The program's own version: the About box shows "Version major.minor" and
// the fourth part as the build number.
#define QS_VERSION_MAJOR 1
#define QS_VERSION_MINOR 0
#define QS_VERSION_PATCH 0
#define QS_VERSION_BUILD 1
#define QS_VERSION_TEXT "1.0.0.1"
