// A set of ids that the statements of one connection test their rows
// against with the SQL function rivo_selected(id), while the selection
// lives. A scan that keeps only some rows of a table by id then skips the
// others before the engine reads their columns, instead of reading every
// column of every row and dropping most of them in code.
//
// One selection per connection at a time; without one the function raises
// an engine error. An id that is not an integer (NULL) is never selected.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Api.h"

class TADOConnection;

class RIVO_API TIdSelection {
 public:
  // `ids` ascending; they must outlive the selection. Raises EOleException
  // when the connection is closed or has a selection already.
  TIdSelection(TADOConnection& connection, const std::vector<int32_t>& ids);
  ~TIdSelection();
  TIdSelection(const TIdSelection&) = delete;
  TIdSelection& operator=(const TIdSelection&) = delete;

  // Rows mostly come by id, so the ids are walked alongside; an id that goes
  // back is searched.
  bool Contains(int64_t id);

 private:
  TADOConnection& connection_;
  const std::vector<int32_t>& ids_;
  std::vector<int32_t>::const_iterator at_;
};
