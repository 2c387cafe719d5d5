// Sound playback from encoded or plain files: narrator recordings,
// onomatopoeia, surroundings and feedback sounds. The decoded bytes of the
// last sound started are kept in this deliverable's own sound buffer; a new
// sound stops the one before it.
#pragma once

#include "platform/Text.h"

// PlaySoundFileEx with SND_ASYNC: the call the system makes.
bool PlaySoundFile(const UnicodeString& fileName);
// Plays the file (".+wav" decoded striped with the key of its name, any other
// name as it is) with the flags of platform/audio/AudioDevice.h, SND_MEMORY
// and SND_NODEFAULT always added. True when the sound was started. A missing
// or unreadable file gives false after the previous sound was stopped.
bool PlaySoundFileEx(const UnicodeString& fileName, unsigned flags);
// Whether PlaySoundFileEx could play the file on a device: it reads and
// decodes as a WAV image the device takes. Plays nothing, stops nothing.
bool IsPlayableSoundFile(const UnicodeString& fileName);
// True while a sound plays; when none does, frees the sound buffer's data.
bool ProbeSoundPlaying();
// Stops the sound playing, if any.
void StopSound();
