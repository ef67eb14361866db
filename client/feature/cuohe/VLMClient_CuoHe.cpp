/*
 * Empties the ten matchmaking records and sets their count to 0.
 */
#include "VLMClient_CuoHe.h"

void CVLMClient_CuoHe::Clear() {
  for (CCandidate& rec : m_Candidates) rec = CCandidate();
  m_byCount = 0;
}
