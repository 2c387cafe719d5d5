/*
 * Ties a sorted id list to a connection for the object's lifetime and answers membership with a
 * cursor that moves along the list.
 */
#include "platform/ado/IdSelection.h"

#include <algorithm>

#include "platform/ado/ADOConnection.h"
#include "platform/ado/OleException.h"

TIdSelection::TIdSelection(TADOConnection& connection, const std::vector<int32_t>& ids)
    : connection_(connection), ids_(ids), at_(ids.begin()) {
  if (!connection_.Connected()) throw EOleException(L"Połączenie z bazą danych nie jest otwarte.");
  if (connection_.idSelection_) throw EOleException(L"Połączenie ma już wybrane identyfikatory.");
  connection_.idSelection_ = this;
}

TIdSelection::~TIdSelection() {
  if (connection_.idSelection_ == this) connection_.idSelection_ = nullptr;
}

bool TIdSelection::Contains(int64_t id) {
  // Ids before at_ are below the last id asked. With 2, 5, 9 and at_ on 9, asking for 5 finds 5
  // just behind and searches again.
  if (at_ != ids_.begin() && *(at_ - 1) >= id) at_ = std::lower_bound(ids_.begin(), ids_.end(), id);
  while (at_ != ids_.end() && *at_ < id) ++at_;
  return at_ != ids_.end() && *at_ == id;
}
