// Stands in for the class library's base exception class and its file and
// stream errors.
// Supports: a message, a virtual class name (so a handler in one deliverable
// can name an exception raised in another), and an owned chain of inner
// exceptions. Leaves out: help contexts and stack traces.
//
// Subclasses raised across deliverables derive from Exception and override
// ClassName(); catching by `const Exception&` works in every module because
// this class's type information lives only in the platform library.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/Api.h"
#include "platform/Text.h"

class RIVO_API Exception : public std::exception {
 public:
  explicit Exception(UnicodeString message);
  Exception(UnicodeString message, std::unique_ptr<Exception> inner);
  Exception(const Exception& other);
  Exception& operator=(const Exception& other);
  ~Exception() override;

  virtual UnicodeString ClassName() const;
  const UnicodeString& Message() const { return message_; }
  void SetMessage(UnicodeString message);
  const Exception* InnerException() const { return inner_.get(); }
  // The end of the inner chain; the exception itself when it has no inner one.
  const Exception& InnermostException() const;
  // The message as UTF-8.
  const char* what() const noexcept override;

  // A copy that keeps the class name and the inner chain, whatever the
  // dynamic type; used to wrap a caught exception as an inner one.
  std::unique_ptr<Exception> Snapshot() const;
  // The exception being handled right now as an inner exception: an
  // Exception keeps its class name, any other std::exception becomes
  // "Exception" with its what() text. Call only inside a catch block.
  static std::unique_ptr<Exception> CaptureCurrent();

 private:
  UnicodeString message_;
  std::string utf8_;
  std::unique_ptr<Exception> inner_;
};

// A file that cannot be opened.
class RIVO_API EFOpenError : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};

// Fewer bytes than asked could be read from a stream.
class RIVO_API EReadError : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};

// Fewer bytes than given could be written to a stream.
class RIVO_API EWriteError : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};

// An index outside a list's range (the class library's EArgumentOutOfRangeException).
class RIVO_API EArgumentOutOfRangeException : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};

// A text that does not convert to the asked type (the class library's
// EConvertError): a number, or a date that is no real calendar date.
class RIVO_API EConvertError : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};
