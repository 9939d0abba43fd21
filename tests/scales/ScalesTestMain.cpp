// The scales program's own main. The driver writes its debug file under the
// user's application data; the program leaves nothing of it behind.
#include "connectors/CWYVscales.h"
#include "tests/main/RunAllTests.h"

#include <gtest/gtest.h>

namespace {

class ScaleFolders : public ::testing::Environment {
public:
    void TearDown() override {
        std::string path;
        {
            CWYVscales scale;
            path = scale.GetDebugFilePath();
        }
        DeleteFileA(path.c_str());
        std::string folder = path.substr(0, path.find_last_of('\\'));  // ...\Wyv\Devices
        RemoveDirectoryA(folder.c_str());
        folder = folder.substr(0, folder.find_last_of('\\'));  // ...\Wyv
        RemoveDirectoryA(folder.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ScaleFolders);
    return testsupport::RunAllTestsReportingSkips();
}
