// A private Xvfb and a 640x420 GL context (the program's client area under its menu and
// status bars) for every test process, with both extensions loaded.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/gl_context.h"
#include "tests/support/xvfb.h"
#include "view/gl_extensions.h"

class DriverTest : public testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 420;

  static void SetUpTestSuite() {
    xvfb_ = std::make_unique<testsupport::XvfbServer>(kWidth, kHeight);
    if (xvfb_->running()) context_ = std::make_unique<testsupport::GlContext>(kWidth, kHeight);
  }
  static void TearDownTestSuite() {
    context_.reset();
    xvfb_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(xvfb_->running()) << xvfb_->error();
    ASSERT_TRUE(context_->ok()) << context_->error();
    ASSERT_TRUE(LoadExtension("GL_ARB_multitexture"));
    ASSERT_TRUE(LoadExtension("GL_ARB_fragment_program"));
  }

  static inline std::unique_ptr<testsupport::XvfbServer> xvfb_;
  static inline std::unique_ptr<testsupport::GlContext> context_;
};
