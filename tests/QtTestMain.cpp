// GoogleTest main for the tests that need the application object: offscreen unless told otherwise.

#include "platform/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    vorek::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
