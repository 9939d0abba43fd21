// Shortcuts of older installations moved to their current names.
#include "app/MigrateShortcuts.h"
#include "framework/Seams.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Files = std::map<std::string, std::string>;  // relative path -> content

// Both shortcut folders are redirected below one temporary root. SetUp only names them; Make
// creates and fills them, so a test calls Make before it runs the migration.
class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::MakeTempFolder("qs shortcuts " + std::to_string(GetCurrentProcessId()));
        fw::SetFolderOverride(fw::Folder::StartMenuPrograms, root + "Programs");
        fw::SetFolderOverride(fw::Folder::Desktop, root + "Desktop");
    }
    void TearDown() override {
        fw::SetFolderOverride(fw::Folder::StartMenuPrograms, std::string());
        fw::SetFolderOverride(fw::Folder::Desktop, std::string());
        testsupport::RemoveFolder(root);
    }

    // Both folders are removed and built again, so a case can't see what the case before it left.
    // ASSERT_TRUE needs a function returning void and leaves only this function on failure, not
    // the calling test.
    void Make(const Files& files) {
        testsupport::RemoveFolder(root + "Programs");
        testsupport::RemoveFolder(root + "Desktop");
        for (const char* folder : {"Programs", "Desktop"}) CreateDirectoryA((root + folder).c_str(), nullptr);
        for (const auto& file : files) {
            const std::string path = root + file.first;
            // Creates the file's parent, one level only: "Programs\Corvana\x.lnk" gets
            // Programs\Corvana, while for a file directly on the Desktop the call fails because
            // the folder exists, and that result is ignored. Files in the tables can therefore lie
            // at most one folder below Programs or Desktop.
            CreateDirectoryA(path.substr(0, path.find_last_of('\\')).c_str(), nullptr);
            ASSERT_TRUE(testsupport::WriteFileText(path, file.second)) << path;
        }
    }

    // Every file below the two folders, with its content.
    Files Found(const std::string& folder = std::string()) const {
        Files files;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((root + folder + "*").c_str(), &found);
        // A folder that can't be searched yields an empty map instead of a failure.
        if (search == INVALID_HANDLE_VALUE) return files;
        do {
            const std::string name = found.cFileName;
            // Following these two entries would make the recursion endless. In a do-while loop,
            // continue still evaluates the condition, so the search moves on to the next entry.
            if (name == "." || name == "..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // A folder becomes a key with a trailing backslash and no content. An empty folder
                // thus stays visible, and a case can tell a removed folder from an emptied one.
                files[folder + name + "\\"] = "";
                // The trailing backslash is needed because the next level puts its "*" directly
                // behind the name. Each level has its own search handle and find data.
                const Files below = Found(folder + name + "\\");
                files.insert(below.begin(), below.end());
            } else {
                files[folder + name] = testsupport::ReadFileText(root + folder + name);
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return files;
    }

    std::string root;
};

// The state before lists files only, as Make creates their folders. The state after must name the
// folders too, because Found reports them.
struct MigrationCase {
    const char* name;
    Files before;
    Files after;
};

TEST_F(Shortcuts, MoveToTheirCurrentNames) {
    // The contents tell which file survived: "start" under the new name means the old shortcut was
    // moved, while "current" means the one already there was kept. The Start menu and the Desktop
    // are decided separately. In the second case the existing Corvana folder holds the old Start
    // menu folder back, uninstall shortcut included, yet the Desktop shortcut is still renamed.
    const MigrationCase cases[] = {
        {"old installation",
         {{"Programs\\QuenloftShipper\\QuenloftShipper.lnk", "start"},
          {"Programs\\QuenloftShipper\\QuenloftShipper Uninstall.lnk", "uninstall"},
          {"Desktop\\QuenloftShipper.lnk", "desktop"}},
         {{"Programs\\", ""},
          {"Programs\\Corvana\\", ""},
          {"Programs\\Corvana\\Quenloft Shipper.lnk", "start"},
          {"Desktop\\", ""},
          {"Desktop\\Quenloft Shipper.lnk", "desktop"}}},
        {"a Corvana folder exists already: the old folder stays",
         {{"Programs\\QuenloftShipper\\QuenloftShipper.lnk", "start"},
          {"Programs\\QuenloftShipper\\QuenloftShipper Uninstall.lnk", "uninstall"},
          {"Programs\\Corvana\\Other Program.lnk", "other"},
          {"Desktop\\QuenloftShipper.lnk", "desktop"}},
         {{"Programs\\", ""},
          {"Programs\\QuenloftShipper\\", ""},
          {"Programs\\QuenloftShipper\\QuenloftShipper.lnk", "start"},
          {"Programs\\QuenloftShipper\\QuenloftShipper Uninstall.lnk", "uninstall"},
          {"Programs\\Corvana\\", ""},
          {"Programs\\Corvana\\Other Program.lnk", "other"},
          {"Desktop\\", ""},
          {"Desktop\\Quenloft Shipper.lnk", "desktop"}}},
        {"current shortcut present: old ones deleted, a folder with other files stays",
         {{"Programs\\Corvana\\Quenloft Shipper.lnk", "current"},
          {"Programs\\QuenloftShipper\\QuenloftShipper.lnk", "start"},
          {"Programs\\QuenloftShipper\\QuenloftShipper Uninstall.lnk", "uninstall"},
          {"Programs\\QuenloftShipper\\readme.txt", "readme"},
          {"Desktop\\QuenloftShipper.lnk", "desktop"},
          {"Desktop\\Quenloft Shipper.lnk", "current desktop"}},
         {{"Programs\\", ""},
          {"Programs\\Corvana\\", ""},
          {"Programs\\Corvana\\Quenloft Shipper.lnk", "current"},
          {"Programs\\QuenloftShipper\\", ""},
          {"Programs\\QuenloftShipper\\readme.txt", "readme"},
          {"Desktop\\", ""},
          {"Desktop\\Quenloft Shipper.lnk", "current desktop"}}},
        {"current shortcut present: an emptied old folder goes",
         {{"Programs\\Corvana\\Quenloft Shipper.lnk", "current"},
          {"Programs\\QuenloftShipper\\QuenloftShipper.lnk", "start"}},
         {{"Programs\\", ""},
          {"Programs\\Corvana\\", ""},
          {"Programs\\Corvana\\Quenloft Shipper.lnk", "current"},
          {"Desktop\\", ""}}},
        {"nothing old: nothing changes",
         {{"Programs\\Corvana\\Quenloft Shipper.lnk", "current"}, {"Desktop\\Quenloft Shipper.lnk", "current desktop"}},
         {{"Programs\\", ""},
          {"Programs\\Corvana\\", ""},
          {"Programs\\Corvana\\Quenloft Shipper.lnk", "current"},
          {"Desktop\\", ""},
          {"Desktop\\Quenloft Shipper.lnk", "current desktop"}}},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.before);
        // Takes no arguments and finds its folders through the overrides from SetUp; without them
        // it would work on the Start menu and Desktop of whoever runs the tests.
        MigrateShortcuts();
        // Comparing whole maps makes a surplus file or folder fail just like a missing one or a
        // changed content.
        EXPECT_EQ(c.after, Found());
    }
}

}  // namespace
