// Turning a text file as the sign received it back into the message entries it was sent from.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "model/vxm48_sign.h"
#include "tools/virtualsign/sign_state.h"

struct DecodedText {
  std::unique_ptr<VXM48_SIGN> model;
  // Picture labels the text calls that the sign holds no picture for, or that found no free slot.
  std::string missingPictures;
  // Whether the text held more entries than a message can.
  bool truncated = false;
};

// Reads bytes (a text command's payload after its file label) in the
// language of the sign's settings: sign commands become the code entries the
// encoder wrote them from ("]," a line break), character bytes become
// characters. In Western languages (0..3) a byte of 0x80 and above goes back
// through the code page remap; in the Chinese ones it starts a double-byte
// character with the byte after it. Each picture label called gets a slot in
// order of first call, holding the sign's picture of that label.
DecodedText DecodeTextFile(std::string_view bytes, int language, const std::map<char, SignPicture>& pictures);

// The record of a picture block as the sign received it: width in whole groups.
PictureRecord RecordOfSignPicture(const SignPicture& picture);
