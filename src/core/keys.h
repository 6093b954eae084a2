// The key codes and modifier bits the key and mouse handlers take.
#pragma once

namespace kx {

// Key codes besides the letters (65..90 whatever the case) and digits (48..57).
enum KeyCode : int {
  kAltKey = 18,
  kLeftKey = 37,
  kUpKey = 38,
  kRightKey = 39,
  kDownKey = 40,
  kCommaKey = 188,
  kPeriodKey = 190,
};

// The bits of a handler's `shift` argument, summed when several keys are held.
enum ShiftBits : int { kNoShift = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

}  // namespace kx
