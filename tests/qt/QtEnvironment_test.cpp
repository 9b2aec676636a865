// Registers the Qt application for every test of this program.

#include "QtTestSupport.h"

namespace {

const ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new CQtApplicationEnvironment);

} // namespace
