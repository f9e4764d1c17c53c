#include "codecs/ImageCodecs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <thread>

using namespace pictoly;

// A FIFO named like a picture with no writer: a plain open() of it never returns. The load runs on a
// thread of its own so that the old fault shows as a failure, not as a test that hangs.
TEST(LoadImageFile, AFifoIsRefusedAtOnce) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  std::promise<bool> loaded;
  std::future<bool> result = loaded.get_future();
  std::thread([pipe, promise = std::move(loaded)]() mutable {
    promise.set_value(!loadImageFile(pipe, qRgb(255, 255, 255)).isNull());
  }).detach();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the load waits on the FIFO";
  EXPECT_FALSE(result.get());
}
