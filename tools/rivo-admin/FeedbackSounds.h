// The drills' feedback sounds, which an installation gets beside its skin.
#pragma once

namespace admin {

class MediaWriter;

// The sounds written; a sound espeak-ng (needed) could not make is left
// out.
int WriteFeedbackSounds(MediaWriter& out);

}  // namespace admin
