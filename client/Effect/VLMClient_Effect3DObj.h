#pragma once

// A 3-D effect object (the mouse marker of a point-target skill).
class CVLMClient_Effect3DObj {
public:
  virtual ~CVLMClient_Effect3DObj() {}
};
