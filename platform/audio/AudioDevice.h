// Stands in for the Windows sound services: sndPlaySoundA on a WAV image in
// memory, and the wave-out device that the media player sends a video's sound
// track to.
// Supports: one SDL2 audio device opened on first use and kept for the life of
// the process, in one fixed format (44100 Hz, 16-bit, stereo); one sound at a
// time played from a WAV image in memory (any PCM format SDL reads, converted
// on loading; whether an image is one can be asked without playing it), with
// the flags SND_SYNC/SND_ASYNC, SND_NODEFAULT, SND_MEMORY, SND_NOSTOP; a
// second stream for a video's sound track, fed with samples in
// the device format and mixed with the sound. Leaves out: playing by file or
// alias name (SND_FILENAME, SND_ALIAS), the default sound, looping (SND_LOOP),
// several devices, volume per stream.
//
// The samples are copied when a sound starts, so a caller's buffer may be
// freed while its sound plays. SDL's own audio thread pulls the samples; every
// call here is made on the GUI thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Api.h"

// The flags of sndPlaySoundA, with their Windows values.
inline constexpr unsigned SND_SYNC = 0x0000;
inline constexpr unsigned SND_ASYNC = 0x0001;
inline constexpr unsigned SND_NODEFAULT = 0x0002;
inline constexpr unsigned SND_MEMORY = 0x0004;
inline constexpr unsigned SND_NOSTOP = 0x0010;

namespace platform {

// sndPlaySoundA: plays the WAV image `data` of `size` bytes (SND_MEMORY must
// be set), or stops the sound playing when `data` is null. SND_NOSTOP refuses
// (false) while a sound plays; otherwise the sound playing is stopped first.
// Without SND_ASYNC the call returns when the sound has ended. False when the
// image is not a WAV file SDL can read or there is no audio device.
RIVO_API bool SndPlaySound(const void* data, size_t size, unsigned flags);

// Whether `data` is a WAV image that SndPlaySound can play; asks no device.
RIVO_API bool IsPlayableWave(const void* data, size_t size);

// The fixed format of the device: what a video's sound track is converted to.
inline constexpr int kAudioSampleRate = 44100;
inline constexpr int kAudioChannels = 2;  // interleaved signed 16-bit samples

// True while a sound started by sndPlaySoundA has samples left to play.
RIVO_API bool SoundPlaying();

// The video stream: samples (interleaved, kAudioChannels per frame) appended
// to what is waiting; cleared on a seek, a pause or a close. False without a
// device.
RIVO_API bool QueueVideoAudio(const int16_t* samples, size_t frames);
RIVO_API void ClearVideoAudio();
// Frames of the video stream not yet played.
RIVO_API size_t VideoAudioQueued();

}  // namespace platform
