/*
 * Keeps each message both wide and as UTF-8, and lets an exception outlive its handler as a link
 * in an owned chain. CaptureCurrent rethrows what is being handled and turns it into such a link,
 * through Snapshot when it is an Exception. Copying and assigning also snapshot the inner chain,
 * so no two exceptions share a link.
 */
#include "platform/Exception.h"

namespace {

// What Snapshot() builds: the same message, class name and inner chain as the
// original, without its dynamic type.
class ExceptionCopy final : public Exception {
 public:
  // The name is asked of the original through the virtual call, so a snapshot of a snapshot still
  // has the first class name.
  ExceptionCopy(const Exception& original, std::unique_ptr<Exception> inner)
      : Exception(original.Message(), std::move(inner)), name_(original.ClassName()) {}
  UnicodeString ClassName() const override { return name_; }

 private:
  UnicodeString name_;
};

}  // namespace

Exception::Exception(UnicodeString message) : message_(std::move(message)) {
  utf8_ = platform::WideToUtf8(message_);
}

Exception::Exception(UnicodeString message, std::unique_ptr<Exception> inner)
    : message_(std::move(message)), inner_(std::move(inner)) {
  utf8_ = platform::WideToUtf8(message_);
}

Exception::Exception(const Exception& other)
    : std::exception(other),
      message_(other.message_),
      utf8_(other.utf8_),
      inner_(other.inner_ ? other.inner_->Snapshot() : nullptr) {}

Exception& Exception::operator=(const Exception& other) {
  if (this != &other) {
    message_ = other.message_;
    utf8_ = other.utf8_;
    // The new chain is complete before the old one is released, so assigning from an exception
    // inside this one's own chain works.
    inner_ = other.inner_ ? other.inner_->Snapshot() : nullptr;
  }
  return *this;
}

Exception::~Exception() = default;

UnicodeString Exception::ClassName() const { return L"Exception"; }

void Exception::SetMessage(UnicodeString message) {
  message_ = std::move(message);
  // Replaces the text behind what(), so a pointer taken from it earlier must not be used any more.
  utf8_ = platform::WideToUtf8(message_);
}

const Exception& Exception::InnermostException() const {
  const Exception* e = this;
  while (e->inner_) e = e->inner_.get();
  return *e;
}

const char* Exception::what() const noexcept { return utf8_.c_str(); }

std::unique_ptr<Exception> Exception::Snapshot() const {
  return std::make_unique<ExceptionCopy>(*this, inner_ ? inner_->Snapshot() : nullptr);
}

std::unique_ptr<Exception> Exception::CaptureCurrent() {
  try {
    throw;
  } catch (const Exception& e) {
    return e.Snapshot();
  } catch (const std::exception& e) {
    return std::make_unique<Exception>(platform::Utf8ToWide(e.what()));
  } catch (...) {
    return std::make_unique<Exception>(L"Nieznany wyjątek");
  }
}

UnicodeString EFOpenError::ClassName() const { return L"EFOpenError"; }
UnicodeString EReadError::ClassName() const { return L"EReadError"; }
UnicodeString EWriteError::ClassName() const { return L"EWriteError"; }
UnicodeString EArgumentOutOfRangeException::ClassName() const {
  return L"EArgumentOutOfRangeException";
}

UnicodeString EConvertError::ClassName() const {
  return L"EConvertError";
}
