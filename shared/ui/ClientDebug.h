// CClientDebug: the multimedia box's debug line sender. Nothing in the
// system connects it, so it has no socket: it is never connected and a
// line sent through it goes nowhere.
#pragma once

#include "platform/Text.h"

class CClientDebug {
 public:
  bool Connected() const { return false; }
  // Sends nothing: no connection is ever made.
  void SendLine(const UnicodeString&) {}
};
