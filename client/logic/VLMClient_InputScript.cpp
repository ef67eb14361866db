/*
 * Turns a script's text into a list of steps and then plays that list against the host, one call
 * of Tick a frame. Load hands each line to Parse, which checks verbs, arguments, targets and
 * conditions up front, so a bad script is refused before any input is sent. While playing, Start
 * resets the per-step state when a step begins, and key, text, wheel and pointer steps fill the
 * queue m_Inputs, which is drained one input a frame. The host has to be set before Load and stay
 * valid while Tick runs, because it supplies the clock, the conditions, the target positions and
 * the input. A failure goes through Fail, which sets the result that stops later ticks.
 */
#include "VLMClient_InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tzp_filechooser.h"
#include "tzp_text.h"

namespace {

// The whole word has to be a finite number: "5s" leaves a rest behind, "1e999" sets errno, and
// "inf" and "nan" fail the finite test. On false *value is left as it was.
bool ParseNumber(const std::string& word, double* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on overflow but does not clear it on success, so a stale value would refuse
  // a good number.
  errno = 0;
  const double v = std::strtod(word.c_str(), &end);
  if (end == nullptr || *end != '\0' || errno != 0 || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// Reads through a double, so "5.0" and "1e3" pass as 5 and 1000 while "2.5" is refused. The range
// test comes before the cast, which would be undefined for a value outside int.
bool ParseInt(const std::string& word, int lo, int hi, int* value) {
  double v = 0.0;
  if (!ParseNumber(word, &v) || v != std::floor(v) || v < lo || v > hi) return false;
  *value = static_cast<int>(v);
  return true;
}

std::string Join(const CVLMClient_InputScript::WORDS& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// A trailing "within S" taken off the words (seconds into *seconds); false for a bad number.
bool Within(CVLMClient_InputScript::WORDS* words, double* seconds) {
  // No "within" is not an error: *seconds stays as it was, and a step's 0 then means the timeout
  // in force. Words that are just "within 5" end up empty, so the caller has to test for that
  // afterwards.
  if (words->size() < 2 || (*words)[words->size() - 2] != "within") return true;
  if (!ParseNumber(words->back(), seconds) || *seconds <= 0.0) return false;
  words->resize(words->size() - 2);
  return true;
}

// The rest of a line after its first word and the blanks behind it.
std::string Rest(const std::string& line) {
  // Works on the raw line instead of the split words, so blanks inside and at the end of the text
  // survive: "type  a  b" gives "a  b" with both inner blanks. A line with one word gives an empty
  // string.
  size_t at = line.find_first_not_of(" \t");
  at = line.find_first_of(" \t", at == std::string::npos ? line.size() : at);
  if (at == std::string::npos) return std::string();
  at = line.find_first_not_of(" \t", at);
  return at == std::string::npos ? std::string() : line.substr(at);
}

}  // namespace

CVLMClient_InputScript::WORDS CVLMClient_InputScript::Split(const std::string& line) {
  WORDS words;
  size_t at = 0;
  while (at < line.size()) {
    // A carriage return counts as a blank here, so words from a line with a Windows ending come
    // out without it.
    const size_t from = line.find_first_not_of(" \t\r", at);
    if (from == std::string::npos) break;
    size_t to = line.find_first_of(" \t\r", from);
    if (to == std::string::npos) to = line.size();
    words.push_back(line.substr(from, to - from));
    at = to;
  }
  return words;
}

int CVLMClient_InputScript::KeyCode(const std::string& given) {
  // Names are read without regard to case.
  std::string name = given;
  // Changes ASCII letters alone, so the result does not depend on the locale.
  for (char& c : name) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  struct Named {
    const char* name;
    int vk;
  };
  static const Named kNames[] = {
      {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"ESC", VK_ESCAPE}, {"TAB", VK_TAB},
      {"BACK", VK_BACK},     {"SPACE", VK_SPACE},  {"UP", VK_UP},         {"DOWN", VK_DOWN},  {"LEFT", VK_LEFT},
      {"RIGHT", VK_RIGHT},   {"SHIFT", VK_SHIFT},  {"CONTROL", VK_CONTROL}, {"CTRL", VK_CONTROL}, {"ALT", VK_MENU},
      {"DELETE", VK_DELETE}, {"HOME", VK_HOME},    {"END", VK_END},     {"SNAPSHOT", VK_SNAPSHOT},
  };
  for (const Named& n : kNames) {
    if (name == n.name) return n.vk;
  }
  // The virtual-key codes of A to Z and 0 to 9 equal their ASCII codes, so the character itself is
  // the answer. A lone "F" is taken here as the letter, before the function keys are tried.
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    // VK_F1 to VK_F12 are consecutive: "F5" gives VK_F1 + 4. "F13" is out of range and falls
    // through to 0.
    if (ParseInt(name.substr(1), 1, 12, &n)) return VK_F1 + n - 1;
  }
  return 0;
}

// Cuts the name at each '+' and looks up every piece. "ALT+F4" gives VK_MENU, VK_F4. An empty
// piece, as in "A+" or "+A", has no key code and makes the chord false; *keys may then hold the
// pieces read before it.
bool CVLMClient_InputScript::Chord(const std::string& name, std::vector<int>* keys) {
  keys->clear();
  size_t at = 0;
  for (;;) {
    const size_t plus = name.find('+', at);
    const int vk = KeyCode(name.substr(at, plus == std::string::npos ? std::string::npos : plus - at));
    if (vk == 0) return false;
    keys->push_back(vk);
    if (plus == std::string::npos) return true;
    at = plus + 1;
  }
}

// Appends without clearing, so a key step can queue several chords one after another. ALT+F4
// becomes four inputs and takes four frames: ALT down, F4 down, F4 up, ALT up.
void CVLMClient_InputScript::PushChord(const std::vector<int>& keys) {
  for (int vk : keys) m_Inputs.push_back(CInput{CInput::KEYDOWN, vk});
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) m_Inputs.push_back(CInput{CInput::KEYUP, *it});
}

bool CVLMClient_InputScript::Load(const std::string& text, const std::string& shots, std::string* error) {
  // The old steps go first, even when the load is then refused for want of a host. Parse appends
  // to this list as it reads, so after a refused line the steps before it are still there; the
  // caller should go on to Tick only after true.
  m_Steps.clear();
  if (m_pHost == nullptr) {
    if (error != nullptr) *error = "no host";
    return false;
  }
  m_strShots = shots;
  m_strFeature.clear();
  m_nFeatureLine = 0;
  m_nStep = 0;
  m_bStarted = false;
  m_dTimeout = 30.0;
  m_eResult = R_RUNNING;
  size_t at = 0;
  int line = 0;
  // The "<=" lets the empty row behind a final newline, or an empty text, be read once; Parse
  // skips it. With no newline left, end is the text's size and at becomes one more, which ends the
  // loop.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    ++line;
    std::string row = text.substr(at, end - at);
    // Split would ignore the carriage return, but Rest works on the raw row and would pass it on
    // as part of a typed text or a path.
    if (!row.empty() && row.back() == '\r') row.pop_back();
    if (!Parse(row, line, error)) return false;
    at = end + 1;
  }
  return true;
}

// Builds one step and appends it once all its checks have passed. Blank and comment lines count as
// success and add no step, yet their line numbers are counted, so messages match the script's
// text.
bool CVLMClient_InputScript::Parse(const std::string& line, int nLine, std::string* error) {
  const WORDS words = Split(line);
  if (words.empty() || words[0][0] == '#') return true;
  auto refuse = [&](const std::string& why) {
    if (error != nullptr) *error = "line " + std::to_string(nLine) + " \"" + line + "\": " + why;
    return false;
  };
  CStep step;
  step.nLine = nLine;
  step.strLine = Join(words);
  // Every step takes the feature in force when its line is read; a "feature" step overwrites these
  // two fields with its own below.
  step.strFeature = m_strFeature;
  step.nFeatureLine = m_nFeatureLine;
  auto plainName = [](const std::string& name) {
    for (char c : name) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      if (!plain) return false;
    }
    return !name.empty();
  };
  const std::string& verb = words[0];
  const WORDS args(words.begin() + 1, words.end());
  std::string why;
  if (verb == "timeout") {
    step.eKind = K_TIMEOUT;
    if (args.size() != 1 || !ParseNumber(args[0], &step.dSeconds) || step.dSeconds <= 0.0)
      return refuse("wants a number of seconds above 0");
  } else if (verb == "wait") {
    step.eKind = K_WAIT;
    step.First = args;
    if (step.First.size() >= 2 && step.First[step.First.size() - 2] == "within") {
      if (!ParseNumber(step.First.back(), &step.dSeconds) || step.dSeconds <= 0.0)
        return refuse("\"within\" wants a number of seconds above 0");
      step.First.resize(step.First.size() - 2);
    }
    if (step.First.empty()) return refuse("wants a condition");
    // "frames" is counted by the player itself, so the host is not asked about it.
    if (step.First[0] != "frames" && !m_pHost->KnowsCondition(step.First, &why)) return refuse(why);
    if (step.First[0] == "frames" && (step.First.size() != 2 || !ParseInt(step.First[1], 0, 1000000, &step.nNumber)))
      return refuse("\"frames\" wants a count");
  } else if (verb == "click" || verb == "rclick" || verb == "dclick" || verb == "move") {
    step.eKind = verb == "click" ? K_CLICK : verb == "rclick" ? K_RCLICK : verb == "dclick" ? K_DCLICK : K_MOVE;
    // Without an "until" this ends at args.size(), so the target takes all the words and Until
    // stays empty, which Tick reads as a single click.
    size_t until = 0;
    while (until < args.size() && args[until] != "until") ++until;
    step.First.assign(args.begin(), args.begin() + static_cast<long>(until));
    if (step.First.empty()) return refuse("wants a target");
    if (!m_pHost->KnowsTarget(step.First, &why)) return refuse(why);
    if (until < args.size()) {
      if (step.eKind == K_MOVE) return refuse("a move is not repeated");
      step.Until.assign(args.begin() + static_cast<long>(until) + 1, args.end());
      if (!Within(&step.Until, &step.dSeconds)) return refuse("\"within\" wants a number of seconds above 0");
      if (step.Until.empty()) return refuse("wants a condition after \"until\"");
      if (!m_pHost->KnowsCondition(step.Until, &why)) return refuse(why);
    }
  } else if (verb == "drag") {
    step.eKind = K_DRAG;
    size_t to = 0;
    while (to < args.size() && args[to] != "to") ++to;
    // One test covers three mistakes: nothing before "to", no "to" at all (to equals args.size()),
    // and nothing after it. For "drag a to", to is 1 and to + 1 equals the 2 words, so it is
    // refused.
    if (to == 0 || to + 1 >= args.size()) return refuse("wants \"drag TARGET to TARGET\"");
    step.First.assign(args.begin(), args.begin() + static_cast<long>(to));
    step.Second.assign(args.begin() + static_cast<long>(to) + 1, args.end());
    if (!m_pHost->KnowsTarget(step.First, &why) || !m_pHost->KnowsTarget(step.Second, &why)) return refuse(why);
  } else if (verb == "type") {
    step.eKind = K_TYPE;
    step.strText = tzp::Utf8ToWide(Rest(line));
    if (step.strText.empty()) return refuse("wants a text");
  } else if (verb == "key") {
    step.eKind = K_KEY;
    if (args.empty()) return refuse("wants a key name");
    // Each word is a chord of its own; the keys within a chord overlap, while the chords follow
    // one another.
    for (const std::string& name : args) {
      std::vector<int> chord;
      if (!Chord(name, &chord)) return refuse("unknown key \"" + name + "\"");
      step.Chords.push_back(chord);
    }
  } else if (verb == "press") {
    step.eKind = K_PRESS;
    if (args.size() < 3 || args[1] != "until") return refuse("wants \"press KEY until CONDITION\"");
    std::vector<int> chord;
    if (!Chord(args[0], &chord)) return refuse("unknown key \"" + args[0] + "\"");
    step.Chords.push_back(chord);
    step.First.assign(args.begin() + 2, args.end());
    if (step.First.size() >= 2 && step.First[step.First.size() - 2] == "within") {
      if (!ParseNumber(step.First.back(), &step.dSeconds) || step.dSeconds <= 0.0)
        return refuse("\"within\" wants a number of seconds above 0");
      step.First.resize(step.First.size() - 2);
    }
    if (step.First.empty() || !m_pHost->KnowsCondition(step.First, &why)) return refuse(step.First.empty() ? "wants a condition" : why);
  } else if (verb == "wheel") {
    step.eKind = K_WHEEL;
    if (args.size() != 1 || !ParseInt(args[0], -100, 100, &step.nNumber) || step.nNumber == 0)
      return refuse("wants a number of notches");
  } else if (verb == "frames") {
    step.eKind = K_FRAMES;
    if (args.size() != 1 || !ParseInt(args[0], 0, 1000000, &step.nNumber)) return refuse("wants a count");
  } else if (verb == "shot") {
    step.eKind = K_SHOT;
    if (args.size() != 1) return refuse("wants one name");
    // With neither a dot nor a slash allowed, the name cannot add folders or an extension of its
    // own to the path built below.
    for (char c : args[0]) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      if (!plain) return refuse("a shot's name holds letters, digits, '-' and '_' only");
    }
    std::string folder = m_strShots;
    // Empty parts are left out together with their slash. Shots folder "out", feature "bag" and
    // name "open" give "out/bag/open.jpg"; without a folder and a feature it is "open.jpg".
    if (!m_strFeature.empty()) folder = (folder.empty() ? std::string() : folder + "/") + m_strFeature;
    step.strPath = (folder.empty() ? std::string() : folder + "/") + args[0] + ".jpg";
  } else if (verb == "say") {
    step.eKind = K_SAY;
    // The text to print travels in strPath, and Tick prints it from there.
    step.strPath = Rest(line);
  } else if (verb == "choose") {
    step.eKind = K_CHOOSE;
    // An empty text is accepted here, unlike for "type", because it stands for the cancel.
    step.strText = tzp::Utf8ToWide(Rest(line));
  } else if (verb == "quit") {
    step.eKind = K_QUIT;
  } else if (verb == "feature") {
    step.eKind = K_FEATURE;
    if (args.size() != 1 || !plainName(args[0])) return refuse("wants one name of letters, digits, '-' and '_'");
    // The members carry the feature on to the following lines, until the next "feature" line
    // replaces it.
    m_strFeature = step.strFeature = args[0];
    m_nFeatureLine = step.nFeatureLine = nLine;
  } else {
    return refuse("unknown step \"" + verb + "\"");
  }
  m_Steps.push_back(step);
  return true;
}

// Called by Tick once for each step, before the step's first advance. Everything the previous step
// left behind is reset here, above all the input queue and the located flag; otherwise a new
// pointer step would reuse the old target.
void CVLMClient_InputScript::Start() {
  const CStep& step = m_Steps[m_nStep];
  m_bStarted = true;
  m_dStart = m_pHost->Now();
  m_nFrames = 0;
  m_Inputs.clear();
  m_nInput = 0;
  m_bLocated = false;
  m_strLocateDetail.clear();
  if (step.eKind == K_FEATURE) {
    m_dFeatureStart = m_dStart;
    m_pHost->Print("input: feature " + step.strFeature);
  } else if (step.eKind != K_SAY && step.eKind != K_TIMEOUT)
    m_pHost->Print("input: step " + std::to_string(m_nStep + 1) + "/" + std::to_string(m_Steps.size()) + ": " +
                 step.strLine);
  switch (step.eKind) {
    case K_WAIT:
      // The host hears of the condition before its first Check, so it can note the state it
      // compares with.
      if (step.First[0] != "frames") m_pHost->BeginCondition(step.First);
      break;
    case K_PRESS:
      m_pHost->BeginCondition(step.First);
      // Dating the last press one second back makes the repeat interval already over, so the first
      // press is due at once. The repeated click below does the same.
      m_dPressed = m_dStart - 1.0;
      break;
    case K_TYPE:
      for (wchar_t c : step.strText) m_Inputs.push_back(CInput{CInput::CHAR, static_cast<int>(c)});
      break;
    case K_KEY:
      for (const std::vector<int>& chord : step.Chords) PushChord(chord);
      break;
    case K_CLICK:
    case K_RCLICK:
    case K_DCLICK:
      if (!step.Until.empty()) {
        m_pHost->BeginCondition(step.Until);
        m_dPressed = m_dStart - msc_dRepeatSeconds;
      }
      break;
    case K_WHEEL:
      m_Inputs.push_back(CInput{CInput::WHEEL, step.nNumber});
      break;
    case K_SHOT:
      m_pHost->RequestShot(step.strPath);
      break;
    // Plain pointer steps queue nothing yet, since their points are known only after Tick has
    // located the targets.
    default:
      break;
  }
}

void CVLMClient_InputScript::EndFeature(size_t nNext) {
  const CStep& step = m_Steps[m_nStep];
  if (step.strFeature.empty()) return;
  // Parts are told apart by the line of their "feature" step and not by name, so two parts in a
  // row with the same name each get their own time. Past the last step the part ends in any case.
  if (nNext < m_Steps.size() && m_Steps[nNext].nFeatureLine == step.nFeatureLine) return;
  m_pHost->Print("input: feature " + step.strFeature + " done in " + Seconds(m_pHost->Now() - m_dFeatureStart));
}

bool CVLMClient_InputScript::Fail(const std::string& why) {
  const CStep& step = m_Steps[m_nStep];
  // Within a feature's part: the feature, and the line counted from its "feature" line (the
  // line of the feature's own script when its part begins with that line).
  const std::string where =
      step.strFeature.empty() ? "line " + std::to_string(step.nLine)
                              : "feature " + step.strFeature + ", line " + std::to_string(step.nLine - step.nFeatureLine) +
                                    " of its part";
  m_pHost->Print("input: FAILED at step " + std::to_string(m_nStep + 1) + " (" + where + ") \"" + step.strLine +
                 "\": " + why);
  // The result is set before the host is told to finish. Callers have to leave the step after
  // this, as Tick's loop goes on only while the result is R_RUNNING.
  m_eResult = R_FAILED;
  m_pHost->Finish(1);
  return false;
}

// The meaning of nA depends on the kind: a mouse button, a number of notches, a virtual key or a
// character. A false from the host is passed back and fails the run in InjectPending.
bool CVLMClient_InputScript::Inject(const CInput& in) {
  switch (in.eKind) {
    case CInput::MOVE:
      return m_pHost->MouseMove(in.nX, in.nY);
    case CInput::DOWN:
      return m_pHost->MouseButton(in.nA, true, in.nX, in.nY, in.nClicks);
    case CInput::UP:
      return m_pHost->MouseButton(in.nA, false, in.nX, in.nY, in.nClicks);
    case CInput::WHEEL:
      return m_pHost->Wheel(in.nA);
    case CInput::KEYDOWN:
      return m_pHost->Key(in.nA, true);
    case CInput::KEYUP:
      return m_pHost->Key(in.nA, false);
    case CInput::CHAR:
      return m_pHost->Char(static_cast<wchar_t>(in.nA));
  }
  return false;
}

// Appends to the queue, so the caller must see that it is empty first. The move comes before any
// button, so the pointer is at the target a frame before the press. A click makes three inputs, a
// double click five and a drag seven.
void CVLMClient_InputScript::BuildPointer(const CStep& step, POINT a, POINT b) {
  auto add = [this](decltype(CInput::MOVE) kind, int button, POINT p, int clicks) {
    CInput in{kind, button};
    in.nX = p.x;
    in.nY = p.y;
    in.nClicks = clicks;
    m_Inputs.push_back(in);
  };
  add(CInput::MOVE, 0, a, 1);
  switch (step.eKind) {
    case K_CLICK:
    case K_RCLICK: {
      const int button = step.eKind == K_CLICK ? 0 : 1;
      add(CInput::DOWN, button, a, 1);
      add(CInput::UP, button, a, 1);
      break;
    }
    case K_DCLICK:
      add(CInput::DOWN, 0, a, 1);
      add(CInput::UP, 0, a, 1);
      // The second press and release carry a click count of 2, which tells the host that they
      // complete a double click.
      add(CInput::DOWN, 0, a, 2);
      add(CInput::UP, 0, a, 2);
      break;
    case K_DRAG: {
      add(CInput::DOWN, 0, a, 1);
      // A few steps on the way, as a hand moves.
      for (int i = 1; i <= 4; ++i) {
        // Multiplying before dividing keeps the integer steps even and makes the last one land
        // exactly on b: from 10 to 20 the points are 12, 15, 17 and 20.
        POINT p{a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4};
        add(CInput::MOVE, 0, p, 1);
      }
      add(CInput::UP, 0, b, 1);
      break;
    }
    default:
      break;
  }
}

bool CVLMClient_InputScript::InjectPending() {
  if (m_nInput >= m_Inputs.size()) return false;
  if (!Inject(m_Inputs[m_nInput])) {
    // True is returned although nothing was sent: the caller then returns m_eResult, which is
    // R_FAILED by now.
    Fail("the window layer refused the input");
    return true;
  }
  ++m_nInput;
  return true;
}

// The condition is checked before the time, so one that holds in a late frame still counts. False
// means either "not yet" or "failed", and callers that go on afterwards must look at m_eResult.
bool CVLMClient_InputScript::Reached(const WORDS& condition, double elapsed, double limit, const std::string& aside) {
  std::string detail;
  if (m_pHost->Check(condition, &detail)) return true;
  if (elapsed > limit) {
    if (!aside.empty()) detail += (detail.empty() ? "" : "; ") + aside;
    Fail("not reached within " + Seconds(limit) + (detail.empty() ? std::string() : " (" + detail + ")"));
  }
  return false;
}

// Runs the current step and, after steps that take no frame, the ones behind it, up to 64 rounds a
// call. A step that is not done keeps its state in the members and is taken up again by the next
// call.
CVLMClient_InputScript::RESULT CVLMClient_InputScript::Tick() {
  if (m_pHost == nullptr) return m_eResult;
  // Steps that need no frame of their own follow each other in one frame.
  for (int guard = 0; guard < 64 && m_eResult == R_RUNNING; ++guard) {
    // Running out of steps ends the script but does not call Finish, so the client goes on; a
    // "quit" step is what ends it. An empty script arrives here on the first tick.
    if (m_nStep >= m_Steps.size()) {
      m_pHost->Print("input: the script is done");
      m_eResult = R_DONE;
      break;
    }
    if (!m_bStarted) Start();
    const CStep& step = m_Steps[m_nStep];
    // A step's own "within" wins over the script's timeout, which counts from the start of each
    // step.
    const double limit = step.dSeconds > 0.0 ? step.dSeconds : m_dTimeout;
    const double elapsed = m_pHost->Now() - m_dStart;
    bool done = false;
    switch (step.eKind) {
      case K_TIMEOUT:
        m_dTimeout = step.dSeconds;
        done = true;
        break;
      case K_SAY:
        m_pHost->Print("input: " + step.strPath);
        done = true;
        break;
      case K_CHOOSE:
        tzp::QueueChosenFile(step.strText);
        done = true;
        break;
      case K_FEATURE:
        done = true;
        break;
      case K_QUIT:
        m_pHost->Print("input: the script is done; quitting");
        m_eResult = R_DONE;
        m_pHost->Finish(0);
        return m_eResult;
      case K_FRAMES:
        // The count is compared before it is raised: with 3, the ticks see 0, 1 and 2 and wait,
        // and the fourth sees 3 and is done. With 0 the step is done on its first tick.
        done = m_nFrames++ >= step.nNumber;
        break;
      case K_WAIT: {
        if (step.First[0] == "frames") {
          done = m_nFrames++ >= step.nNumber;
          break;
        }
        done = Reached(step.First, elapsed, limit);
        break;
      }
      case K_PRESS: {
        // A chord under way is sent to its end before the condition is looked at, so the step does
        // not finish with a key still held down.
        if (InjectPending()) return m_eResult;
        done = Reached(step.First, elapsed, limit);
        if (done || m_eResult != R_RUNNING) break;
        const double now = m_pHost->Now();
        if (now - m_dPressed >= msc_dRepeatSeconds) {
          m_dPressed = now;
          m_Inputs.clear();
          m_nInput = 0;
          PushChord(step.Chords[0]);
        }
        break;
      }
      case K_CLICK:
      case K_RCLICK:
      case K_DCLICK:
        if (!step.Until.empty()) {
          // Clicked again every msc_dRepeatSeconds while the target is there, until the condition holds.
          if (InjectPending()) return m_eResult;
          // As with a press, this is reached only with the queue empty, so a button is released
          // before the step can end.
          done = Reached(step.Until, elapsed, limit,
                         m_strLocateDetail.empty() ? std::string() : "the target: " + m_strLocateDetail);
          if (done || m_eResult != R_RUNNING) break;
          const double now = m_pHost->Now();
          POINT a{0, 0};
          if (now - m_dPressed >= msc_dRepeatSeconds) {
            std::string detail;
            // The target is located anew for each click, so one that moves is followed. When it is
            // not there m_dPressed stays unchanged, and the next frame tries again instead of
            // waiting out the interval.
            if (m_pHost->Locate(step.First, &a, &detail)) {
              m_strLocateDetail.clear();
              m_dPressed = now;
              m_Inputs.clear();
              m_nInput = 0;
              BuildPointer(step, a, a);
            } else {
              m_strLocateDetail = detail.empty() ? "not there" : detail;
            }
          }
          break;
        }
        [[fallthrough]];
      case K_MOVE:
      case K_DRAG:
        // Targets are located until found and then kept for the rest of the step. A drag needs
        // both of its points in the same frame, since its whole path is built at once.
        if (!m_bLocated) {
          POINT a{0, 0}, b{0, 0};
          std::string detail;
          bool found = m_pHost->Locate(step.First, &a, &detail);
          if (found && step.eKind == K_DRAG) found = m_pHost->Locate(step.Second, &b, &detail);
          if (!found) {
            if (elapsed > limit)
              Fail("the target is not there within " + Seconds(limit) + (detail.empty() ? std::string() : " (" + detail + ")"));
            return m_eResult;
          }
          m_bLocated = true;
          BuildPointer(step, a, b);
        }
        [[fallthrough]];  // the input frames
      case K_TYPE:
      case K_KEY:
      case K_WHEEL:
        // The step is done on the tick that finds the queue empty, one after its last input, so
        // the client has had a frame to react to it.
        if (InjectPending()) return m_eResult;  // one input a frame
        done = true;
        break;
      case K_SHOT:
        // Polled from the tick that requested the shot onwards, under the same time limit as a
        // wait.
        done = m_pHost->ShotDone(step.strPath);
        if (done) {
          m_pHost->Print("input: screenshot " + step.strPath);
        } else if (elapsed > limit) {
          Fail("no screenshot within " + Seconds(limit));
          return m_eResult;
        }
        break;
    }
    // A step that has just failed leaves here too, as done is still false.
    if (!done) break;
    // Has to come before the step number is raised, because EndFeature reads the finished step
    // through m_nStep.
    EndFeature(m_nStep + 1);
    ++m_nStep;
    m_bStarted = false;
    // A step that waited ends the frame's steps; the next starts in the next frame, so
    // that what the frame did is seen by the next condition.
    if (step.eKind != K_TIMEOUT && step.eKind != K_SAY && step.eKind != K_FEATURE) break;
  }
  return m_eResult;
}
