#pragma once
// COM for the whole test program, on its main thread. Register it once per
// program: ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment).
#include <objbase.h>

#include <gtest/gtest.h>

namespace testsupport {

class ComEnvironment : public ::testing::Environment {
public:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
};

}  // namespace testsupport
