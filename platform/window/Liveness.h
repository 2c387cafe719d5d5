// Stands in for nothing on Windows, where a posted message or a timer carried
// a raw object pointer and the program had to make sure the object outlived
// it. Here every deferred call and periodic call carries a watch on its
// object's liveness: when the object is destroyed first, the call is dropped
// instead of running on freed memory.
// Supports: an owner-held token (a member of the form or component) and any
// number of watches on it. Leaves out: threads (everything is on the GUI
// thread).
#pragma once

#include <memory>

namespace platform {

class LifeWatch;

// A member of the object whose calls must die with it. Not copyable: a copy
// of the object is a different object with its own pending calls.
class LifeToken {
 public:
  LifeToken() = default;
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

  LifeWatch Watch() const;
  // Cancels every call watching this token now, while the owner lives on.
  void Renew() { alive_ = std::make_shared<char>(0); }

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// A watch on a token. A default watch watches nothing and is always alive
// (for calls whose target lives as long as the process).
class LifeWatch {
 public:
  LifeWatch() = default;
  bool Alive() const { return !watching_ || !alive_.expired(); }

 private:
  friend class LifeToken;
  explicit LifeWatch(std::weak_ptr<char> alive) : alive_(std::move(alive)), watching_(true) {}
  std::weak_ptr<char> alive_;
  bool watching_ = false;
};

inline LifeWatch LifeToken::Watch() const { return LifeWatch(alive_); }

}  // namespace platform
