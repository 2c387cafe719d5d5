// A disk that fails once on cue, for the database engine's files: while an
// object lives, every connection opened in the process goes through an
// engine file layer over the ordinary one, and an armed fault makes the next
// matching operation report an I/O error without doing it. A test reaches
// the engine's commit with it (the log written but not made durable, the log
// not written, the copy of the log into the database file refused) and looks
// at what the files hold afterwards.
#pragma once

namespace rivo::test {

class FailingDisk {
 public:
  enum class Fault {
    kNone,
    kLogWrite,       // a write to a write-ahead log ("…-wal")
    kLogSync,        // a sync of a write-ahead log
    kDatabaseWrite,  // a write to a database file itself (the log copied back)
  };

  // Becomes the engine's default file layer; connections opened before keep
  // theirs.
  FailingDisk();
  // Puts the ordinary layer back (connections opened under the shim keep
  // working through it, unarmed).
  ~FailingDisk();
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  // The next operation of that kind fails, once.
  void Arm(Fault fault);
  // Operations of that kind fail whenever the cue, asked at each of them,
  // says so; the cue makes it once by taking what it answers from.
  using Cue = bool (*)();
  void ArmOnCue(Fault fault, Cue cue);
  // Whether the armed fault has struck since it was armed.
  bool Struck() const;
};

}  // namespace rivo::test
