// One line of a VSNET data file: brought into a standard form (comment lines,
// position prefix, commas, upper case, the observer's aliases, the two ways
// of writing a nova), then tried against one star file name: the name in one
// of its three spellings, a date in one of its forms (completed from today's
// date where it gives only the day or the month and day) and a magnitude.
// Both steps are plain functions of their arguments (and of the time zone of
// the settings, in which the dates are read), so a line can be tried against
// any number of names in any order.
#pragma once

#include <string>
#include <vector>

#include "core/config.h"
#include "core/stardata.h"

namespace brelkin {

// Brings `line` (as read, at most 255 characters) into the standard form the
// name search works on: a blank in front, upper case, "." for ",", the
// position prefix HHMM+DD removed, aliases applied, NOVA 1975 as N75 and
// N CYG 75 as CYGN75. False for a comment line ("%" in the first four
// columns), which belongs to no star.
bool NormaliseVsnetLine(std::string& line, const std::vector<AliasEntry>& aliases);

// The three spellings of a star file name that the search looks for: the
// name and a blank ("CYGRS "), constellation, designation and blanks
// ("CYG RS "), and blank, designation, blank, constellation (" RS CYG").
struct VsnetNameForms {
  std::string joined;
  std::string constellationFirst;
  std::string designationFirst;
};
VsnetNameForms NameFormsOf(const std::string& entryName);

enum class VsnetMatch {
  None,          // the line does not belong to this star
  Estimate,      // it does; the estimate is filled in
  BadMagnitude,  // it does, but its magnitude cannot be held: the line is skipped
};

// Tries a normalised line against the star file name `entryName` ("CYGRS").
// `today` is TodayText() (DD.MM.YYYY), the date that completes dates given
// without year or month. On Estimate, `obs` holds the date, the brightness
// (FAINTER_OFFSET added for "<" or "["), kind 0 and no remark.
VsnetMatch MatchVsnetLine(const std::string& line, const std::string& entryName, const std::string& today,
                          Observation& obs);
// The same with the spellings of the name worked out beforehand.
VsnetMatch MatchVsnetLine(const std::string& line, const VsnetNameForms& forms, const std::string& today,
                          Observation& obs);


}  // namespace brelkin
