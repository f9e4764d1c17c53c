#include <gtest/gtest.h>
#include <QCoreApplication>

// Logic tests may use Qt's event loop (timers, network), so every test binary has an application object.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
