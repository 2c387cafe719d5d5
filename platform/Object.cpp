// The root class's key function: its type information lives only in the
// platform library, so every deliverable shares one TObject.
#include "platform/Object.h"

TObject::~TObject() = default;
