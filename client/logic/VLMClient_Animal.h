#pragma once
// The actor layer with the client's models (name board, body model); models come with the
// actor Parts, so this layer only keeps whether its body model was asked for.
#include "VLMClient_Core_Animal.h"

class CVLMClient_Animal : public CVLMClient_Core_Animal {
public:
  CVLMClient_Animal() : m_bBodyModel(0), m_bMounted(0) {}
  ~CVLMClient_Animal() override {}
  virtual void CreateBodyModel() { m_bBodyModel = 1; }
  int m_bBodyModel;
  int m_bMounted;
};
