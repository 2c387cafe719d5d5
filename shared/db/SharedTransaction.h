// The guard of the main database's shared transaction: begun when the guard
// is made, rolled back when it goes unless it was committed or rolled back
// by hand. Every writer that ends the shared transaction itself takes one,
// so no way out (an error, an early return) leaves it open.
#pragma once

class CDBF;

namespace db {

class TSharedTransaction {
 public:
  // Begins the shared transaction (one still open is rolled back first). A
  // begin that fails leaves no shared command behind and passes on.
  explicit TSharedTransaction(CDBF& dbf);
  // Rolls back what was neither committed nor rolled back; a rollback that
  // fails here is not passed on: the error that brought us here is the one
  // the caller must see, and the command goes whatever the rollback says.
  ~TSharedTransaction();
  TSharedTransaction(const TSharedTransaction&) = delete;
  TSharedTransaction& operator=(const TSharedTransaction&) = delete;

  // A commit that fails passes on and leaves the transaction to the guard,
  // which rolls it back.
  void Commit();
  // Rolls back now, before the caller reports the failure: its error passes
  // on, and the guard has nothing left to do.
  void Rollback();

 private:
  CDBF& dbf_;
  bool ended_ = false;
};

}  // namespace db
