// Stands in for the class library's TComponent as the system uses it: the
// owner of other components, which frees what it owns when it goes. The main
// window owns the exercise windows that the plug-ins create with it as their
// owner, so they go with the main window.
// Supports: an owner set at construction, the owned list in order of
// insertion, freeing the owned components (last inserted first) through
// their virtual destructors, and leaving the owner's list when a component
// is freed by anyone else. Leaves out: names, notifications, streaming,
// component state flags.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Api.h"
#include "platform/Object.h"

class RIVO_API TComponent : public TObject {
 public:
  // With an owner, the component is the owner's to free.
  explicit TComponent(TComponent* owner = nullptr);
  // Frees every owned component, then leaves its owner.
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_[static_cast<std::size_t>(index)]; }
  // Takes the component over from its previous owner.
  void InsertComponent(TComponent* component);
  // Gives the component up without freeing it.
  void RemoveComponent(TComponent* component);

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
};
