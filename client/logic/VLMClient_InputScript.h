#pragma once
// The input-script player: plays a script of inputs (mouse moves, clicks, drags, keys, typed
// text) into the client through the window layer, as a player's devices would, and steps
// that wait for what the client shows (a game state, a dialog, actors in view, an item in
// the bag, a chat line …), take screenshots and end the run. Every step is printed; a wait
// that is not met within its time fails the run with a clear line and an exit code.
//
// Script lines (UTF-8, one step a line, '#' starts a comment line):
//   timeout S              the time of the following waits (seconds; 30 at the start)
//   wait COND… [within S]  polled once a frame until the condition holds
//   click TARGET…          move there, press and release the left button (one frame each)
//   rclick / dclick TARGET… the right button / a double click
//   click TARGET… until COND… [within S]  clicked again each second while the target is
//                          there, until the condition holds (a monster until it dies)
//   move TARGET…           the pointer there
//   drag TARGET… to TARGET… press at the first, move, release at the second
//   type TEXT              the rest of the line typed, one character a frame
//   key NAME…              each key pressed and released (RETURN, ESCAPE, TAB, BACK,
//                          SPACE, F1…F12, UP/DOWN/LEFT/RIGHT, a letter or digit); a
//                          chord NAME+NAME… presses its keys in order and releases them
//                          in reverse (ALT+F4)
//   press NAME until COND… [within S]  the key pressed again each second until the
//                          condition holds (a skill key until the target dies)
//   wheel N                N notches (negative: towards the player)
//   frames N               lets N frames pass
//   shot NAME              a screenshot with the interface into the shots folder as NAME.jpg
//   say TEXT               prints the text
//   choose PATH            the next file chooser answers the rest of the line (a path, only
//                          opened as the file chosen); "choose" alone answers it with a cancel
//   feature NAME           the following steps are the feature's (letters, digits, '-', '_'):
//                          their shots go into the shots folder's NAME/, a failure names the
//                          feature and the line within its part; the end of a feature's part
//                          prints its time
//   quit                   ends the client (exit code 0)
// Conditions and targets are words the host knows (it checks them when the script loads);
// a target that is not there yet is waited for like a condition.
// Game (window) thread only.
#include <windows.h>

#include <string>
#include <vector>

class CVLMClient_InputScript {
public:
  typedef std::vector<std::string> WORDS;

  // What the player needs of the client: its conditions, its targets, its input and its
  // clock. Each returns false for words it does not know (error says why).
  class CHost {
  public:
    virtual ~CHost() = default;
    virtual bool KnowsCondition(const WORDS& words, std::string* error) = 0;
    virtual bool KnowsTarget(const WORDS& words, std::string* error) = 0;
    // A wait's condition begins (the host may note where things stand).
    virtual void BeginCondition(const WORDS& words) { (void)words; }
    // Whether the condition holds; detail: what the host sees instead, for the failure line.
    virtual bool Check(const WORDS& words, std::string* detail) = 0;
    // The target's point in the window's client coordinates, when it is there.
    virtual bool Locate(const WORDS& words, POINT* point, std::string* detail) = 0;
    // Input through the window layer.
    virtual bool MouseMove(int x, int y) = 0;
    virtual bool MouseButton(int button, bool down, int x, int y, int clicks) = 0;
    virtual bool Wheel(int notches) = 0;
    virtual bool Key(int vk, bool down) = 0;
    virtual bool Char(wchar_t c) = 0;
    // A screenshot into the path (UTF-8), and whether it is written.
    virtual void RequestShot(const std::string& path) = 0;
    virtual bool ShotDone(const std::string& path) = 0;
    // Seconds of a monotonic clock.
    virtual double Now() = 0;
    virtual void Print(const std::string& line) = 0;
    // Ends the client with the exit code.
    virtual void Finish(int code) = 0;
  };

  enum RESULT { R_RUNNING = 0, R_DONE = 1, R_FAILED = -1 };

  explicit CVLMClient_InputScript(CHost* pHost = nullptr) : m_pHost(pHost) {}
  void SetHost(CHost* pHost) { m_pHost = pHost; }

  // Reads a script (a host is set); false (error: the line and why) for an unknown step, condition or
  // target, a missing argument or a bad number. The shots folder gets NAME.jpg of each shot.
  bool Load(const std::string& text, const std::string& shots, std::string* error);
  // One frame: the current step advances as far as it can. A failed step prints its line
  // and finishes the client with exit code 1; the last step done leaves the result R_DONE.
  RESULT Tick();
  RESULT Result() const { return m_eResult; }
  size_t StepCount() const { return m_Steps.size(); }
  size_t CurrentStep() const { return m_nStep; }

  // The virtual-key code of a key name (any case), or 0.
  static int KeyCode(const std::string& name);
  // The words of a line (blanks separate; nothing is quoted).
  static WORDS Split(const std::string& line);
  // The keys of a chord "NAME+NAME…" (one name: one key); false for an unknown name.
  static bool Chord(const std::string& name, std::vector<int>* keys);
  // How often a press or a repeated click is sent again.
  static constexpr double msc_dRepeatSeconds = 1.0;

private:
  enum KIND { K_TIMEOUT, K_WAIT, K_CLICK, K_RCLICK, K_DCLICK, K_MOVE, K_DRAG, K_TYPE, K_KEY, K_PRESS, K_WHEEL, K_FRAMES, K_SHOT,
              K_SAY, K_QUIT, K_FEATURE, K_CHOOSE };
  struct CStep {
    KIND eKind = K_SAY;
    int nLine = 0;
    std::string strLine;
    WORDS First;   // the condition or the (first) target
    WORDS Second;  // the drag's end
    WORDS Until;   // the condition that ends a repeated click
    std::wstring strText;
    std::vector<std::vector<int>> Chords;  // the keys of a key or press step
    double dSeconds = 0.0;  // 0: the timeout in force
    int nNumber = 0;
    std::string strPath;
    std::string strFeature;  // the feature the step belongs to (empty before the first)
    int nFeatureLine = 0;    // the line of its "feature" step
  };
  // One frame's input of a step.
  struct CInput {
    enum { MOVE, DOWN, UP, WHEEL, KEYDOWN, KEYUP, CHAR } eKind;
    int nA = 0, nB = 0, nX = 0, nY = 0, nClicks = 1;
  };

  bool Parse(const std::string& line, int nLine, std::string* error);
  void Start();
  bool Fail(const std::string& why);
  // Ends the feature part under way (its time printed) when the next step is another's.
  void EndFeature(size_t nNext);
  bool Inject(const CInput& input);
  // Injects the next of the step's pending inputs (one a frame): true when the frame is
  // spent on it, or the window layer refused it (the run has failed).
  bool InjectPending();
  // Whether the condition holds; past the limit the run fails (with the host's detail).
  // A failure's text names what the condition saw and, for a click until it holds, why the
  // target could not be clicked the last time (aside).
  bool Reached(const WORDS& condition, double elapsed, double limit, const std::string& aside = std::string());
  // Builds the frames of a pointer step once its targets are located.
  void BuildPointer(const CStep& step, POINT a, POINT b);
  // A chord's frames: its keys pressed in order, released in reverse.
  void PushChord(const std::vector<int>& keys);

  CHost* m_pHost;
  std::vector<CStep> m_Steps;
  std::string m_strShots;
  std::string m_strFeature;  // while loading: the feature of the lines read
  int m_nFeatureLine = 0;
  double m_dFeatureStart = 0.0;  // while playing: when the feature under way began
  size_t m_nStep = 0;
  bool m_bStarted = false;
  double m_dStart = 0.0;
  double m_dTimeout = 30.0;
  int m_nFrames = 0;
  std::vector<CInput> m_Inputs;  // what the step still sends, one a frame
  size_t m_nInput = 0;
  bool m_bLocated = false;
  std::string m_strLocateDetail;  // why a click until a condition last found no target
  double m_dPressed = 0.0;  // when a press step last pressed its key
  RESULT m_eResult = R_RUNNING;
};
