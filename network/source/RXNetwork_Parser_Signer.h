#pragma once
// The length table of the framer: for each message type the smallest and the largest
// allowed total length (header included). {0, 0} means the type is not registered; entry
// 0 never is. Filled once at start-up (Init, then one Sign per type) and only read after.
#include <vector>

#include <windows.h>

class CRXNetwork_Parser_Signer {
public:
  struct SIGN {
    DWORD dwMin;
    DWORD dwMax;
  };

  CRXNetwork_Parser_Signer();
  virtual ~CRXNetwork_Parser_Signer();

  // Resizes the table to maxType + 1 entries: new ones are {0, 0}, present ones keep
  // their bounds.
  void Init(DWORD maxType);
  // Registers the bounds of one type (note the order: largest before smallest). False,
  // with a report on the console and the table unchanged, when the type is 0 or beyond the
  // table, already registered, dwMsgMaxSize > 65535 or dwMsgMinSize > dwMsgMaxSize.
  bool Sign(DWORD dwType, DWORD dwMsgMaxSize, DWORD dwMsgMinSize);

  std::vector<SIGN> m_Signs;  // indexed by message type
};
