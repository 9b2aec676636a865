#pragma once
// A test fixture with a scratch folder of its own: Write, Read and Path name
// the test's files there.

#include <string>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

class CScratchFolderTest : public testing::Test {
protected:
    explicit CScratchFolderTest(const std::string& tag) : m_folder(tag) {}

    std::string Write(const std::string& name, const std::string& text) {
        return m_folder.Write(name, text);
    }
    static std::string Read(const std::string& path) { return CScratchFolder::Read(path); }
    std::string Path(const std::string& name) const { return m_folder.Path(name); }

    CScratchFolder m_folder;
};
