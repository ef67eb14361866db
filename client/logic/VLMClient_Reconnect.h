#pragma once

// The reconnection state machine (game states 8 to 10).
class CVLMClient_Reconnect {
public:
  virtual ~CVLMClient_Reconnect() {}
  void Process(double dt) { m_dTime += dt; }
  double m_dTime = 0.0;
  int m_bNoReconnect = 0;
};
