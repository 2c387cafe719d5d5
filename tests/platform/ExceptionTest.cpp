// The exceptions: a caught exception wrapped with its class name, foreign ones
// made plain.
#include <gtest/gtest.h>

#include "platform/Exception.h"

namespace {

// A derived class with its own ClassName, thrown as the inner exception so the tests can tell
// whether the chain keeps the dynamic type or only the message.
class EInner : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override { return L"EInner"; }
};

}  // namespace

TEST(Exception, WrapsTheCaughtExceptionWithItsClassName) {
  try {
    try {
      throw EInner(L"wewnętrzny");
    } catch (...) {
      // CaptureCurrent runs while the handler is active, as it takes the exception being handled,
      // not an argument.
      throw EFOpenError(L"zewnętrzny", Exception::CaptureCurrent());
    }
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), L"EFOpenError");
    // A null inner exception ends the test before the chain is followed.
    ASSERT_NE(e.InnerException(), nullptr);
    EXPECT_EQ(e.InnermostException().ClassName(), L"EInner");
    EXPECT_EQ(e.InnermostException().Message(), L"wewnętrzny");
    EXPECT_STREQ(e.what(), "zewnętrzny");
    // A copy keeps the chain.
    Exception copy = e;
    EXPECT_EQ(copy.InnermostException().ClassName(), L"EInner");
  }
}

TEST(Exception, ForeignExceptionsBecomePlainOnes) {
  try {
    throw std::runtime_error("boom");
  } catch (...) {
    // what() of the standard exception becomes the message.
    auto e = Exception::CaptureCurrent();
    EXPECT_EQ(e->ClassName(), L"Exception");
    EXPECT_EQ(e->Message(), L"boom");
  }
}
