#pragma once
// One user-defined package type, as the settings file keeps it in
// section "PackagingTypes". Dimensions are in inches.

struct PackagingType {
    char Name[128];  // at most 127 characters, no comma (the file's separator)
    double Length;
    double Width;
    double Height;
};
