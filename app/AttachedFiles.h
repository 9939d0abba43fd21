#pragma once
// The files the program carries as compressed resources of type
// "ATTACHEDFILES" and writes into its own folder at every start, so that what
// rating loads always matches the program.
#include <windows.h>

#include <string>

struct AttachedFile {
    int resourceId;
    const char* fileName;
};

// The six files in the order they are written.
const AttachedFile* AttachedFileTable(size_t& count);

// Writes every file into the program folder (ending with "\"). A file that
// cannot be written keeps the copy already there; the debug log says which.
// Also makes the shared settings folder, so it exists before anything else
// of the program runs. Always true.
bool ExtractAttachedFiles(const std::string& programFolder);

// Expands one resource of `module` (null: the program) into `targetPath`.
// True when the target was written; on any failure the target is untouched.
bool ExtractAttachedFile(int resourceId, const std::string& targetPath, HMODULE module = nullptr);
