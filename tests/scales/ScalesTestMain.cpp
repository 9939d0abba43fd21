// The scales program's own main. The driver writes its debug file under the
// user's application data; the program leaves nothing of it behind. A run in
// which every test passed but some were skipped (no HID device to read on this
// machine) ends with kSkippedExitCode, which ctest shows as skipped, not passed.
#include "connectors/CWYVscales.h"

#include <gtest/gtest.h>

namespace {

const int kSkippedExitCode = 77;  // SKIP_RETURN_CODE in this folder's CMakeLists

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
    const int result = RUN_ALL_TESTS();
    const bool skipped = ::testing::UnitTest::GetInstance()->skipped_test_count() > 0;
    return result == 0 && skipped ? kSkippedExitCode : result;
}
