// Component ownership: an owner frees what it owns, last inserted first,
// and a component freed by anyone else leaves its owner's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Component.h"

namespace {

class Logged : public TComponent {
 public:
  Logged(TComponent* owner, std::string name, std::vector<std::string>* log)
      : TComponent(owner), name_(std::move(name)), log_(log) {}
  ~Logged() override { log_->push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

TEST(Component, AnOwnerFreesWhatItOwnsLastFirst) {
  std::vector<std::string> log;
  auto* owner = new Logged(nullptr, "owner", &log);
  new Logged(owner, "a", &log);
  auto* b = new Logged(owner, "b", &log);
  new Logged(b, "b.child", &log);
  auto* c = new Logged(owner, "c", &log);
  EXPECT_EQ(owner->ComponentCount(), 3);
  EXPECT_EQ(c->Owner(), owner);

  delete c;  // freed by someone else: the owner forgets it
  EXPECT_EQ(owner->ComponentCount(), 2);

  TComponent other;
  auto* moved = new Logged(owner, "moved", &log);
  other.InsertComponent(moved);
  EXPECT_EQ(moved->Owner(), &other);
  EXPECT_EQ(owner->ComponentCount(), 2);

  delete owner;
  // Each destructor body runs before the components it owns go, newest first.
  EXPECT_EQ(log, (std::vector<std::string>{"c", "owner", "b", "b.child", "a"}));
}

}  // namespace
