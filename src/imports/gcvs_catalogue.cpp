#include "imports/gcvs_catalogue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <streambuf>
#include <string_view>

#include "core/texts.h"
#include "core/brightness_entry.h"
#include "core/spectral_code.h"
#include "imports/gcvs_layout.h"

namespace brelkin {
namespace {

// Column ranges of the key in an old-layout line; the fields of both
// layouts are read in gcvs_layout.cpp.
constexpr int KEY_FIRST = 8, KEY_LAST = 15;
constexpr int CONSTELLATION_FIRST = 13, CONSTELLATION_LAST = 15;

constexpr int DESIGNATION_LENGTH = 5;
constexpr int FULL_CYCLE = 200;  // phases count in half-percent of the period
constexpr int SHORT_PHASE = 2;   // one percent: maximum and minimum of a pulsating star
constexpr int DEFAULT_DECLINE = 98;

struct NovaDecline {
  std::string_view typePrefix;
  int days;  // the decline by 3 magnitudes, stored as a negative period
};

// Types whose light does not repeat: without a period the catalogue's type
// gives a typical fading time.
constexpr NovaDecline NOVA_DECLINES[] = {
    {"SN", 10}, {"NA", 50}, {"NB", 100}, {"NC", 200}, {"ZAND", 1},
};

bool IsVariableNumber(int n) { return n >= 1 && n <= 999; }

}  // namespace

namespace {

constexpr std::size_t BLOCK = 64 * 1024;
// A line is held whole up to this size; of a longer one the kept part is
// taken at once and the rest passed over as it is read.
constexpr std::size_t MAX_HELD = 1024 * 1024;
constexpr char END_OF_FILE_MARK = '\x1A';

bool IsText(char c) { return static_cast<unsigned char>(c) > ' '; }

std::size_t FindIn(const std::string& s, char c, std::size_t from, std::size_t to) {
  if (from >= to) return to;
  const void* hit = std::memchr(s.data() + from, c, to - from);
  return hit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(hit) - s.data()) : to;
}

}  // namespace

bool GcvsLineReader::Fill() {
  if (atEof_) return false;
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    end_ -= pos_;
    loneCrEnd_ = loneCrEnd_ > pos_ ? loneCrEnd_ - pos_ : 0;
    textAt_ = textAt_ != std::string::npos && textAt_ >= pos_ ? textAt_ - pos_ : std::string::npos;
    pos_ = 0;
  }
  if (buf_.size() < end_ + BLOCK) buf_.resize(end_ + BLOCK);
  std::streambuf* source = in_.rdbuf();
  const std::streamsize n =
      source == nullptr ? 0 : source->sgetn(buf_.data() + end_, static_cast<std::streamsize>(buf_.size() - end_));
  if (n <= 0) {
    atEof_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(n);
  return true;
}

bool GcvsLineReader::TextFrom(std::size_t offset) {
  std::size_t at = pos_ + offset;
  if (textAt_ != std::string::npos && textAt_ >= at) return true;
  for (;;) {
    for (; at < end_; ++at) {
      if (IsText(buf_[at])) {
        textAt_ = at;
        return true;
      }
    }
    const std::size_t before = pos_;
    if (!Fill()) return false;
    at -= before;
  }
}

bool GcvsLineReader::Next(std::string& line) {
  std::string_view view;
  const bool more = Next(view);
  line.assign(view.data(), view.size());
  return more;
}

bool GcvsLineReader::Next(std::string_view& line) {
  line = {};
  constexpr std::size_t KEEP = GCVS_LINE_LENGTH;
  std::size_t scan = 0;  // from pos_: how far the line has been searched for its end
  bool passedOver = false;  // the head of an overlong line is already in head_
  bool passedText = false;  // ... and held text
  std::size_t lineEnd = 0;  // from pos_
  std::size_t next = 0;     // from pos_: the start of the following line
  for (;;) {
    if (pos_ + scan >= end_) {
      if (!Fill()) {
        if (end_ == pos_ && !passedOver) return false;
        lineEnd = next = end_ - pos_;  // the last line, without a line end
        break;
      }
    }
    const std::size_t from = pos_ + scan;
    const std::size_t lf = FindIn(buf_, '\n', from, end_);
    const std::size_t cr = FindIn(buf_, '\r', from, lf);
    if (cr < lf) {
      std::size_t q = cr;
      if (cr >= loneCrEnd_) {
        while (q < end_ && buf_[q] == '\r') ++q;
        if (q == end_ && !atEof_) {
          scan = cr - pos_;  // an LF may follow in the next block
          Fill();
          continue;
        }
      }
      lineEnd = cr - pos_;
      if (q < end_ && q == lf) {
        next = lf + 1 - pos_;  // CR LF, or CRs before an LF: one line end
      } else {
        if (cr >= loneCrEnd_) loneCrEnd_ = q;
        next = cr + 1 - pos_;
      }
      break;
    }
    if (lf < end_) {
      lineEnd = lf - pos_;
      next = lineEnd + 1;
      break;
    }
    scan = end_ - pos_;
    if (scan > MAX_HELD) {
      // Only the head of such a line is kept: take it now and let the rest go.
      if (!passedOver) head_.assign(buf_, pos_, KEEP);
      for (std::size_t i = pos_; i < end_ && !passedText; ++i) passedText = IsText(buf_[i]);
      passedOver = true;
      pos_ = end_;
      scan = 0;
    }
  }

  // The kept part: in the buffer from pos_, or the head of an overlong line.
  // Looking ahead (TextFrom) may move the buffer, so the view is made last.
  std::size_t length = passedOver ? head_.size() : std::min(lineEnd, KEEP);
  auto kept = [&] { return passedOver ? std::string_view(head_) : std::string_view(buf_.data() + pos_, length); };
  const char* raw = buf_.data() + pos_;
  // The text's last byte; behind it only blanks and control characters.
  std::size_t last = lineEnd;
  while (last > 0 && !IsText(raw[last - 1])) --last;
  if (last == 0 && !passedText) {
    // A blank line: a line only while text follows it.
    if (!TextFrom(next)) {
      pos_ = end_;
      return false;
    }
  } else if (const void* mark = std::memchr(raw + last, END_OF_FILE_MARK, lineEnd - last)) {
    // An end-of-file mark behind the line's text ends the file when only
    // blanks and line ends follow.
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(mark) - raw);
    if (!TextFrom(next)) {
      length = std::min(length, at);
      line = kept();
      pos_ = end_;
      return true;
    }
  }
  line = kept();
  pos_ += next;
  return true;
}

std::string GcvsColumns(std::string_view line, int from, int to) {
  const std::size_t first = static_cast<std::size_t>(from - 1);
  const std::size_t width = static_cast<std::size_t>(to - from + 1);
  std::string part(first < line.size() ? line.substr(first, width) : std::string_view());
  part.resize(width, ' ');
  return part;
}

bool GcvsColumnsEqual(std::string_view line, int from, int to, std::string_view text) {
  const std::size_t first = static_cast<std::size_t>(from - 1);
  const std::size_t width = static_cast<std::size_t>(to - from + 1);
  if (text.size() != width) return false;
  const std::string_view held = first < line.size() ? line.substr(first, width) : std::string_view();
  if (held != text.substr(0, held.size())) return false;
  return text.find_first_not_of(' ', held.size()) == std::string_view::npos;
}

std::string GcvsLineKey(std::string_view line) {
  if (IsGcvs5Line(line)) return Gcvs5LineKey(line);
  return GcvsColumns(line, KEY_FIRST, KEY_LAST);
}

bool GcvsLineHasKey(std::string_view line, std::string_view key) {
  if (IsGcvs5Line(line)) {
    // Only the few lines of the key's constellation are worth turning into a key.
    const std::size_t constellation = DESIGNATION_LENGTH;
    return key.size() == GCVS_KEY_LENGTH &&
           Gcvs5LineInConstellation(line, key.substr(constellation)) && Gcvs5LineKey(line) == key;
  }
  return GcvsColumnsEqual(line, KEY_FIRST, KEY_LAST, key);
}

bool GcvsLineInConstellation(std::string_view line, std::string_view constellation) {
  if (IsGcvs5Line(line)) return Gcvs5LineInConstellation(line, constellation);
  return GcvsColumnsEqual(line, CONSTELLATION_FIRST, CONSTELLATION_LAST, constellation);
}

std::string GcvsConstellation(std::string_view line) {
  if (IsGcvs5Line(line)) return Gcvs5Constellation(line);
  return GcvsColumns(line, CONSTELLATION_FIRST, CONSTELLATION_LAST);
}

bool GcvsSearchPassed(std::string_view line, std::string_view key) {
  const std::size_t firstLetter = DESIGNATION_LENGTH;  // key character 6
  if (key.size() <= firstLetter) return true;
  unsigned char lineLetter = ' ';
  if (IsGcvs5Line(line)) {
    lineLetter = Gcvs5ConstellationLetter(line);
  } else if (const std::size_t column = CONSTELLATION_FIRST - 1; column < line.size()) {
    lineLetter = static_cast<unsigned char>(line[column]);
  }
  return lineLetter > static_cast<unsigned char>(key[firstLetter]);
}

std::string GcvsKeyFromName(const std::string& typedName) {
  const std::string t = UpperGerman(typedName);
  const std::size_t blank = t.find(' ');
  if (blank == std::string::npos) return std::string();  // no constellation: matches nothing
  std::string designation = t.substr(0, blank);
  const std::string constellation = t.substr(blank + 1, 3);
  if (!designation.empty() && designation[0] == 'V' && designation.size() <= DESIGNATION_LENGTH &&
      IsVariableNumber(TextToInt(designation.substr(1)))) {
    designation = "V" + Blanks(DESIGNATION_LENGTH - static_cast<int>(designation.size())) + designation.substr(1);
  }
  return designation + Blanks(DESIGNATION_LENGTH - static_cast<int>(designation.size())) + constellation;
}

std::string GcvsKeyFromFileName(const std::string& fileName) {
  std::string f = fileName;
  if (f.size() >= 4 && f.size() < GCVS_KEY_LENGTH && f[3] == 'V' && IsVariableNumber(TextToInt(f.substr(4)))) {
    f.insert(4, Blanks(GCVS_KEY_LENGTH - static_cast<int>(f.size())));
  }
  f = LeftPart(f + Blanks(GCVS_KEY_LENGTH), GCVS_KEY_LENGTH);
  return f.substr(3, DESIGNATION_LENGTH) + f.substr(0, 3);
}

void FillFromGcvsLine(const std::string& line, StarRecord& star) {
  const GcvsFields f = ReadGcvsFields(line);
  star.starType = f.type;
  star.orderCode = f.orderCode;

  star.period = TextToReal(f.period);
  if (star.period == 0) {
    for (const NovaDecline& nova : NOVA_DECLINES) {
      if (star.starType.starts_with(nova.typePrefix)) {
        star.period = -nova.days;
        break;
      }
    }
  }

  star.maxDate = f.epoch;
  if (star.maxDate == 0) star.maxDate = DEFAULT_MAX_DATE;

  // Rounded as the data entry rounds typed magnitudes: a nova's -0.50 at
  // maximum is -50, not -49.
  star.maxMag = RoundedHundredths(TextToReal(f.maxMag));
  star.minMag = RoundedHundredths(TextToReal(f.minMag));
  if (f.minIsAmplitude) {
    // The star is that much fainter at minimum than at maximum; both are
    // rounded on their own, so the sum is that of the hundredths shown.
    star.minMag = static_cast<int16_t>(std::clamp(star.maxMag + star.minMag, INT16_MIN + 0, INT16_MAX + 0));
  }
  star.spectralCode = SpectralCodeFromText(f.spectrum);

  // The duration is given in percent of the period; a missing (or
  // nonsensical negative) one is taken as the usual 49 percent.
  int duration = TextToInt(f.duration) * 2;
  if (duration <= 0) duration = DEFAULT_DECLINE;
  const int rest = SHORT_PHASE + duration + SHORT_PHASE;
  const int rise = rest > FULL_CYCLE ? 0 : FULL_CYCLE - rest;
  if (star.starType.starts_with('E')) {
    // For an eclipsing star the catalogue's duration is that of the eclipse:
    // the star stays at maximum between eclipses.
    star.phaseMax = static_cast<int16_t>(rise);
    star.phaseDecline = SHORT_PHASE;
    star.phaseMin = static_cast<int16_t>(duration);
    star.phaseRise = SHORT_PHASE;
  } else {
    star.phaseMax = SHORT_PHASE;
    star.phaseDecline = static_cast<int16_t>(duration);
    star.phaseMin = SHORT_PHASE;
    star.phaseRise = static_cast<int16_t>(rise);
  }
}

}  // namespace brelkin
