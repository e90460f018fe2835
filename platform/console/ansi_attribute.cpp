// SGR parameters are built part by part, so the whole sequence and a change
// share the same colour numbers.
#include "platform/console/ansi_attribute.h"

#include "platform/console/colours.h"

namespace qx {

namespace {

// DOS colour order is blue-green-red; ANSI order is red-green-blue.
constexpr int DOS_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool blinks(int attr) {
  return (attr & colour::BLINK_BIT) != 0;
}

// On 8 colours a bright foreground is the dark one in bold.
bool needs_bold(int attr, int colours) {
  return colours < 16 && (attr & colour::BRIGHT_BIT) != 0;
}

std::string foreground(int attr, int colours, bool bold_on) {
  const int colour = attr & 0x0F;
  if (colour < 8) return std::string("3").append(std::to_string(DOS_TO_ANSI[colour]));
  const std::string ansi = std::to_string(DOS_TO_ANSI[colour - 8]);
  if (colours >= 16) return std::string("9").append(ansi);
  return std::string(bold_on ? "3" : "1;3").append(ansi);
}

std::string background(int attr) {
  return std::string("4").append(std::to_string(DOS_TO_ANSI[(attr >> 4) & 0x07]));
}

std::string sequence(const std::string& parameters) {
  return std::string("\x1b[").append(parameters).append("m");
}

}  // namespace

std::string ansi_attribute(uint8_t attr, int colours) {
  std::string parameters = "0";
  if (blinks(attr)) parameters += ";5";
  parameters.append(";").append(foreground(attr, colours, false));
  parameters.append(";").append(background(attr));
  return sequence(parameters);
}

std::string ansi_attribute_change(int from, uint8_t to, int colours) {
  if (from < 0 || (blinks(from) && !blinks(to)) ||
      (needs_bold(from, colours) && !needs_bold(to, colours))) {
    return ansi_attribute(to, colours);
  }
  std::string parameters;
  const auto add = [&](const std::string& part) {
    if (!parameters.empty()) parameters += ';';
    parameters += part;
  };
  if (blinks(to) && !blinks(from)) add("5");
  if ((from & 0x0F) != (to & 0x0F)) add(foreground(to, colours, needs_bold(from, colours)));
  if ((from & 0x70) != (to & 0x70)) add(background(to));
  return parameters.empty() ? std::string() : sequence(parameters);
}

}  // namespace qx
